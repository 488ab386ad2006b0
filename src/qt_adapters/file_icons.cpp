// SPDX-License-Identifier: MIT
#include "qt_adapters/file_icons.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace {

// Without a desktop session (a bare X server, the offscreen platform) Qt names no icon theme,
// or only "hicolor", which carries no file-type icons; every entry would then look alike.
// Then the system's icon folders are searched and the widespread Adwaita theme is used, so
// documents, spreadsheets, images and texts keep telling icons. A desktop's own theme wins.
void UseFileTypeThemeWhenNoneIsSet() {
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != QLatin1String("hicolor")) return;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                           QStandardPaths::LocateDirectory))
        if (!paths.contains(folder)) paths << folder;
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

// The file name patterns of the MIME database, kept for a quick test of whether a name can
// match any of them. Asking the database about a name that matches none costs it tens of
// microseconds (it compiles its wildcard patterns on every call), which made a list of
// thousands of groups with unknown extensions take a third of a second to fill; such a name is
// known to get the default type without asking. The patterns come from the "globs2" file that
// sits beside the database's cache in each of its folders; without one in every folder nothing
// is known and every name is asked about.
class NamePatterns {
public:
    NamePatterns() {
        const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "mime",
                                                              QStandardPaths::LocateDirectory);
        usable_ = !folders.isEmpty();
        for (const QString& folder : folders) {
            QFile globs(folder + QStringLiteral("/globs2"));
            if (!globs.open(QIODevice::ReadOnly)) {
                usable_ = false;
                return;
            }
            // Lines of "weight:type:pattern[:flags]"; the test ignores letter case, so a
            // pattern marked as case-sensitive is covered too. A line that cannot be split
            // that way (a pattern holding ":") leaves nothing known.
            while (!globs.atEnd()) {
                const QString line = QString::fromUtf8(globs.readLine()).trimmed();
                if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
                const QStringList fields = line.split(QLatin1Char(':'));
                if (fields.size() < 3 || fields.size() > 4 ||
                    (fields.size() == 4 && fields[3] != QLatin1String("cs"))) {
                    usable_ = false;
                    return;
                }
                Add(fields[2]);
            }
        }
    }

    // False only when no pattern matches the name in any letter case: the database then gives
    // its default type. True leaves the answer to the database.
    bool MayMatch(const QString& fileName) const {
        // A name that ends in "/" is taken for a folder by the database, whatever the patterns.
        if (!usable_ || fileName.endsWith(QLatin1Char('/'))) return true;
        const QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1).toLower();
        if (names_.contains(name)) return true;
        for (qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0;
             dot = name.indexOf(QLatin1Char('.'), dot + 1))
            if (suffixes_.contains(name.mid(dot + 1))) return true;
        for (const QRegularExpression& other : others_)
            if (other.match(name).hasMatch()) return true;
        return false;
    }

private:
    static bool IsWild(QChar c) {
        return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[');
    }
    void Add(const QString& pattern) {
        const QString lower = pattern.toLower();
        const bool wildTail =
            std::any_of(lower.begin() + std::min<qsizetype>(2, lower.size()), lower.end(), IsWild);
        if (lower.startsWith(QLatin1String("*.")) && !wildTail)
            suffixes_.insert(lower.mid(2));
        else if (!std::any_of(lower.begin(), lower.end(), IsWild))
            names_.insert(lower);
        else
            others_.push_back(QRegularExpression::fromWildcard(lower, Qt::CaseInsensitive));
    }
    bool usable_ = false;
    QSet<QString> suffixes_, names_;
    std::vector<QRegularExpression> others_;
};

const QMimeDatabase& Database() {
    static const QMimeDatabase database;
    return database;
}

} // namespace

QString FileTypeFor(const QString& fileName) {
    // Answers are kept per name: the database takes tens of microseconds for some names. Any
    // thread may ask, so a thread may work out the names a window is about to show.
    static QMutex mutex;
    static QHash<QString, QString> known;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = known.constFind(fileName); found != known.constEnd()) return *found;
    }
    static const NamePatterns patterns;
    const QString type = patterns.MayMatch(fileName)
                             ? Database().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name()
                             : Database().mimeTypeForName(QStringLiteral("application/octet-stream")).name();
    const QMutexLocker lock(&mutex);
    known.insert(fileName, type);
    return type;
}

QIcon FileIconFor(const QString& fileName) {
    // Icons are cached per name, for the refill of a long list with the same names, and per
    // MIME type: a long group list repeats few types.
    static QHash<QString, QIcon> byName;
    if (const auto known = byName.constFind(fileName); known != byName.constEnd()) return *known;
    static QHash<QString, QIcon> cache;
    static const bool themeChosen = (UseFileTypeThemeWhenNoneIsSet(), true);
    (void)themeChosen;
    const QString key = FileTypeFor(fileName);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) return byName.insert(fileName, *found).value();
    const QMimeType mime = Database().mimeTypeForName(key);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull() && qApp) icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    cache.insert(key, icon);
    byName.insert(fileName, icon);
    return icon;
}
