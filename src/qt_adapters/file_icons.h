// SPDX-License-Identifier: MIT
// The icon of a file name, as the desktop shows it: the MIME type guessed from the name alone
// (the disk is never touched), its icon from the icon theme (the desktop's, else Adwaita when
// installed), and a built-in generic file icon when no theme has one, so every group entry
// always has an image.
#pragma once

#include <QIcon>
#include <QString>

QIcon FileIconFor(const QString& fileName);

// The name of the MIME type that the MIME database guesses from the file name alone. Any
// thread may call it; the answer is kept for the next call with the same name.
QString FileTypeFor(const QString& fileName);
