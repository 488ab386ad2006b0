// SPDX-License-Identifier: MIT
#include "qt_adapters/dialog_path.h"

#include <QFile>
#include <QStringList>
#include <dirent.h>
#include <optional>

namespace {

// The one entry of `folder` whose name shows as `shown`, or none.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& shown) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    int matches = 0;
    while (const dirent* entry = readdir(dir)) {
        if (QFile::decodeName(entry->d_name) != shown) continue;
        found = entry->d_name;
        ++matches;
    }
    closedir(dir);
    if (matches != 1) return std::nullopt;
    return found;
}

} // namespace

std::string DialogPathBytes(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter)) return QFile::encodeName(path).toStdString();
    const QStringList components = path.split(QLatin1Char('/'));
    std::string bytes;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString& component = components[i];
        std::string part = QFile::encodeName(component).toStdString();
        if (component.contains(QChar::ReplacementCharacter)) {
            // The folder read so far: "/" for the root, the current folder for a relative path.
            const std::string folder = bytes.empty() && i > 0 ? std::string("/") : bytes;
            if (const auto entry = EntryShownAs(folder, component)) part = *entry;
        }
        if (i > 0) bytes += '/';
        bytes += part;
    }
    return bytes;
}
