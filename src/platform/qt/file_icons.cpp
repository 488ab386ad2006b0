#include "platform/qt/file_icons.h"

#include <QApplication>
#include <QHash>
#include <QMimeDatabase>
#include <QStyle>

QIcon FileIconFor(const QString& fileName) {
    // Icons are cached per MIME type: a long group list repeats few types.
    static QHash<QString, QIcon> cache;
    static const QMimeDatabase database;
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
