#include "platform/qt/file_icons.h"

#include <QApplication>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>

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

} // namespace

QIcon FileIconFor(const QString& fileName) {
    // Icons are cached per MIME type: a long group list repeats few types.
    static QHash<QString, QIcon> cache;
    static const QMimeDatabase database;
    static const bool themeChosen = (UseFileTypeThemeWhenNoneIsSet(), true);
    (void)themeChosen;
    const QMimeType mime = database.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    const QString key = mime.name();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) return *found;
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull() && qApp) icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    cache.insert(key, icon);
    return icon;
}
