// SPDX-License-Identifier: MIT
#include "harness/host_protocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QtEndian>
#include <cstring>

namespace {
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
} // namespace

QByteArray EncodeHostMessage(const QVariantMap& message) {
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << message;
    }
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    return frame + body;
}

void HostMessageReader::Append(const QByteArray& bytes) {
    if (!broken_) buffer_.append(bytes);
}

std::optional<QVariantMap> HostMessageReader::Next() {
    if (broken_ || buffer_.size() < 4) return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    if (length > kHostMessageMaxBytes) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    if (static_cast<quint64>(buffer_.size()) < 4u + length) return std::nullopt;
    QVariantMap message;
    {
        const QByteArray body = buffer_.mid(4, length);
        QDataStream in(body);
        in.setVersion(kStreamVersion);
        in >> message;
        if (in.status() != QDataStream::Ok || !in.atEnd()) broken_ = true;
    }
    buffer_.remove(0, 4 + length);
    if (broken_) {
        buffer_.clear();
        return std::nullopt;
    }
    return message;
}

QVariantMap EncodeHostImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray rows;
    rows.reserve(static_cast<qsizetype>(argb.width()) * 4 * argb.height());
    for (int y = 0; y < argb.height(); ++y)
        rows.append(reinterpret_cast<const char*>(argb.constScanLine(y)),
                    static_cast<qsizetype>(argb.width()) * 4);
    return {{"width", argb.width()}, {"height", argb.height()}, {"rows", rows}};
}

QImage DecodeHostImage(const QVariantMap& value) {
    const int width = value.value("width").toInt();
    const int height = value.value("height").toInt();
    const QByteArray rows = value.value("rows").toByteArray();
    if (width <= 0 || height <= 0 || rows.size() != static_cast<qsizetype>(width) * 4 * height)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) return QImage();
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), rows.constData() + static_cast<qsizetype>(y) * width * 4,
                    static_cast<size_t>(width) * 4);
    return image;
}
