// Conversions between the bytes the core holds and the texts the widgets show: document
// content through the document's codec (exact both ways), file-system paths through the
// system's file name encoding.
#pragma once

#include "platform/qt/text_codec.h"

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

inline QString Ui(std::string_view bytes) {
    return TextCodec::ToUi(bytes);
}
inline std::string Bytes(const QString& text) {
    return TextCodec::FromUi(text);
}
inline QString PathText(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
inline std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
