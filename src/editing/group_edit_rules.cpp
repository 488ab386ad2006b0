// SPDX-License-Identifier: MIT
#include "editing/group_edit_rules.h"

#include "editing/header_sample.h"
#include "file_io/file_io.h"
#include "qt_adapters/text_codec.h"
#include "support/paths.h"
#include "support/text.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <system_error>

QString ExtFieldDisplayText(const QString& text, const TextCodec& codec) {
    QString shown = text.left(kMaxExtLength);
    if (codec.IsUtf8()) {
        for (QChar& c : shown)
            if (c.unicode() < 0x80) c = c.toUpper();
        return shown;
    }
    // One byte per character in Windows-1252 (a character it has no byte for stands as '?',
    // which no letter becomes), upper-cased by the rule that upper-cases the stored names, so
    // the field shows exactly the bytes the group list shows for the same text.
    const std::string bytes = codec.FromUi(shown);
    const std::string upper = UpperText(bytes);
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (upper[static_cast<size_t>(i)] != bytes[static_cast<size_t>(i)])
            shown[i] = codec.ToUi(std::string_view(upper).substr(static_cast<size_t>(i), 1)).at(0);
    return shown;
}

QString GenECaption(const QString& text) {
    return QCoreApplication::translate("GroupPage", "General settings for Group [%1]")
        .arg(text.isEmpty() ? QCoreApplication::translate("GroupPage", "NOT DEFINED") : text);
}

bool GroupIsEditable(const QString& text) {
    return text != QStringLiteral("COMMONCONV");
}

QString AppendPickedExtension(const QString& field, const QString& extension) {
    if (field.isEmpty()) return extension;
    return field + u'|' + extension;
}

std::string PickedExtension(const std::string& path) {
    std::string ext = ExtOfFile(path);
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    return ext;
}

std::optional<std::string> ReadHeaderPattern(const std::string& path) {
    // A FIFO or a terminal picked as a sample would block the window on its first read.
    const FileRead sample = ReadWholeFile(path, {.maxBytes = kHeaderSampleSize});
    if (sample.status != FileRead::Status::Ok) return std::nullopt;
    return EncodeHeaderSample(sample.bytes);
}
