// SPDX-License-Identifier: MIT
// Conversions between the bytes the core holds and the texts the widgets show: document
// content through the codec of the document it belongs to (exact both ways), file-system
// paths through the system's file name encoding.
#pragma once

#include "qt_adapters/text_codec.h"

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

inline QString Ui(const TextCodec& codec, std::string_view bytes) {
    return codec.ToUi(bytes);
}
inline std::string Bytes(const TextCodec& codec, const QString& text) {
    return codec.FromUi(text);
}
inline QString PathText(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
inline std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
