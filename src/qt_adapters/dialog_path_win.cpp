// SPDX-License-Identifier: MIT
#include "qt_adapters/dialog_path.h"

#include <QFile>

// File names on Windows are UTF-16: a dialog's text is the file's name exactly.
std::string DialogPathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
