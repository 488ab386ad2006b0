// The icon of a file name, as the desktop shows it: the MIME type guessed from the name alone
// (the disk is never touched), its icon from the icon theme, and a built-in generic file icon
// when the theme has none, so every group entry always has an image.
#pragma once

#include <QIcon>
#include <QString>

QIcon FileIconFor(const QString& fileName);
