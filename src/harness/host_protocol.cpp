// SPDX-License-Identifier: MIT
#include "harness/host_protocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QtEndian>
#include <cstring>

namespace {

// Both ends must write and read with this same stream version; a body written under another
// version can fail the status and end checks in Next and break the reader.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// The names on the wire: message types, then fields.
const QString kType = QStringLiteral("type");
// Values of the type field, which ReadHostMessage compares against to choose the alternative.
// "answer" is both a type and the field that carries the answer's number.
const QString kLoad = QStringLiteral("load");
const QString kTest = QStringLiteral("test");
const QString kThumbnail = QStringLiteral("thumbnail");
const QString kAnswer = QStringLiteral("answer");
const QString kReply = QStringLiteral("reply");
const QString kStatus = QStringLiteral("status");
const QString kCustom = QStringLiteral("custom");
const QString kMessage = QStringLiteral("message");

// Field names. Width and height are shared by message sizes and encoded images, and a body carries
// at most one size because both sit at the top level.
const QString kEnv = QStringLiteral("env");
const QString kModule = QStringLiteral("module");
const QString kIni = QStringLiteral("ini");
const QString kReload = QStringLiteral("reload");
const QString kFile = QStringLiteral("file");
const QString kSelector = QStringLiteral("selector");
const QString kTag = QStringLiteral("tag");
const QString kCustomBox = QStringLiteral("cst");
const QString kTitle = QStringLiteral("title");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kParentWindow = QStringLiteral("parentWindow");
const QString kOk = QStringLiteral("ok");
const QString kFeatures = QStringLiteral("features");
const QString kBitmap = QStringLiteral("bitmap");
const QString kImage = QStringLiteral("image");
const QString kText = QStringLiteral("text");
const QString kCaption = QStringLiteral("caption");
const QString kButtons = QStringLiteral("buttons");
const QString kIcon = QStringLiteral("icon");
const QString kRows = QStringLiteral("rows");

// Each environment entry becomes one map entry under its own key. ReadEnvironment reads the values
// back as byte arrays, and a missing or non-map value gives an empty environment.
QVariantMap EnvironmentBody(const HostEnvironment& environment) {
    QVariantMap body;
    for (auto it = environment.begin(); it != environment.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

HostEnvironment ReadEnvironment(const QVariant& value) {
    HostEnvironment environment;
    const QVariantMap body = value.toMap();
    for (auto it = body.begin(); it != body.end(); ++it)
        environment.insert(it.key(), it.value().toByteArray());
    return environment;
}

// Writes the size as two plain top-level fields rather than a nested map, so ReadSize can read it
// straight from the message body.
void PutSize(QVariantMap& body, QSize size) {
    body[kWidth] = size.width();
    body[kHeight] = size.height();
}

// Missing fields read as 0, so an absent size comes back as 0×0. That size counts as valid, which
// is why the test call checks for the width field before calling this.
QSize ReadSize(const QVariantMap& body) {
    return QSize(body.value(kWidth).toInt(), body.value(kHeight).toInt());
}

// Builds one callable from the lambdas in HostMessageBody so that std::visit picks the lambda
// matching the held alternative.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace

// The frame is a 4-byte big-endian length followed by the stream bytes. A body that streams to 37
// bytes gives a frame of 41 bytes starting 00 00 00 25. The inner scope ends the stream before the
// size is read.
QByteArray FrameHostMessage(const QVariantMap& body) {
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << body;
    }
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), frame.data());
    return frame + bytes;
}

// Once the reader is broken, incoming bytes are dropped, so nothing after a bad frame is ever
// parsed.
void HostMessageReader::Append(const QByteArray& bytes) {
    if (!broken_) buffer_.append(bytes);
}

// Gives at most one message per call, so a caller loops until nullopt. Nullopt means either "wait
// for more bytes" or "broken", and only broken_ tells the two apart.
std::optional<QVariantMap> HostMessageReader::Next() {
    if (broken_ || buffer_.size() < 4) return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    // The length is checked before waiting for the body, so a header over the limit breaks the
    // reader at once instead of buffering toward it.
    if (length > kHostMessageMaxBytes) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // Waits until the whole frame is present. With length 37, that means 41 buffered bytes.
    if (static_cast<quint64>(buffer_.size()) < 4u + length) return std::nullopt;
    QVariantMap message;
    {
        const QByteArray body = buffer_.mid(4, length);
        QDataStream in(body);
        in.setVersion(kStreamVersion);
        in >> message;
        // The body must decode cleanly and be used to its last byte. Trailing bytes mean the
        // framing no longer matches, so the reader gives up for good.
        if (in.status() != QDataStream::Ok || !in.atEnd()) broken_ = true;
    }
    // The frame is dropped before the broken check, so a good message leaves the next frame at the
    // front of the buffer.
    buffer_.remove(0, 4 + length);
    if (broken_) {
        buffer_.clear();
        return std::nullopt;
    }
    return message;
}

// Rows are packed as width×4 bytes each, with no scanline padding; a 3×2 image gives 24 bytes. A
// null image gives an empty map, which decodes back to a null image because its width reads as 0.
QVariantMap EncodeHostImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray rows;
    rows.reserve(static_cast<qsizetype>(argb.width()) * 4 * argb.height());
    for (int y = 0; y < argb.height(); ++y)
        rows.append(reinterpret_cast<const char*>(argb.constScanLine(y)),
                    static_cast<qsizetype>(argb.width()) * 4);
    return {{kWidth, argb.width()}, {kHeight, argb.height()}, {kRows, rows}};
}

QImage DecodeHostImage(const QVariantMap& value) {
    const int width = value.value(kWidth).toInt();
    const int height = value.value(kHeight).toInt();
    const QByteArray rows = value.value(kRows).toByteArray();
    // Any mismatch between the stated size and the byte count rejects the whole image. For
    // example, width 3 and height 2 need exactly 24 bytes.
    if (width <= 0 || height <= 0 || rows.size() != static_cast<qsizetype>(width) * 4 * height)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    // A null image here means the allocation failed, so nothing is copied.
    if (image.isNull()) return QImage();
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), rows.constData() + static_cast<qsizetype>(y) * width * 4,
                    static_cast<size_t>(width) * 4);
    return image;
}

QVariantMap HostMessageBody(const HostMessage& message) {
    return std::visit(Overloaded{
                          [](const HostLoadCall& m) -> QVariantMap {
                              return {{kType, kLoad},
                                      {kModule, m.module},
                                      {kIni, m.iniPath},
                                      {kReload, m.reload},
                                      {kEnv, EnvironmentBody(m.environment)}};
                          },
                          [](const HostTestCall& m) {
                              QVariantMap body{{kType, kTest},
                                               {kFile, m.file},
                                               {kSelector, m.selector},
                                               {kTag, m.tag},
                                               {kCustomBox, m.customBox},
                                               {kTitle, m.title},
                                               {kEnv, EnvironmentBody(m.environment)}};
                              // Optional fields are only written when set. The reader maps a
                              // missing width to an invalid size and a missing parent window to 0.
                              if (m.customSize.isValid()) PutSize(body, m.customSize);
                              if (m.parentWindow != 0) body[kParentWindow] = m.parentWindow;
                              return body;
                          },
                          [](const HostThumbnailCall& m) {
                              QVariantMap body{{kType, kThumbnail},
                                               {kFile, m.file},
                                               {kSelector, m.selector},
                                               {kEnv, EnvironmentBody(m.environment)}};
                              PutSize(body, m.size);
                              return body;
                          },
                          [](const HostAnswer& m) -> QVariantMap {
                              return {{kType, kAnswer}, {kAnswer, m.answer}};
                          },
                          [](const HostReply& m) -> QVariantMap {
                              return {{kType, kReply},
                                      {kOk, m.ok},
                                      {kFeatures, m.features},
                                      {kBitmap, m.bitmap},
                                      {kImage, EncodeHostImage(m.image)}};
                          },
                          [](const HostStatus& m) -> QVariantMap {
                              return {{kType, kStatus}, {kText, m.text}};
                          },
                          [](const HostCustomSize& m) {
                              QVariantMap body{{kType, kCustom}};
                              PutSize(body, m.size);
                              return body;
                          },
                          [](const HostQuestion& m) -> QVariantMap {
                              return {{kType, kMessage},
                                      {kCaption, m.caption},
                                      {kText, m.text},
                                      {kButtons, m.buttons},
                                      {kIcon, m.icon}};
                          },
                      },
                      message);
}

// Only the type is checked. Every other missing or mistyped field reads as its default (0, false
// or empty), and an unknown type gives nullopt.
std::optional<HostMessage> ReadHostMessage(const QVariantMap& body) {
    const QString type = body.value(kType).toString();
    if (type == kLoad)
        return HostLoadCall{body.value(kModule).toByteArray(), body.value(kIni).toByteArray(),
                            body.value(kReload).toBool(), ReadEnvironment(body.value(kEnv))};
    if (type == kTest)
        return HostTestCall{body.value(kFile).toString(),
                            body.value(kSelector).toInt(),
                            body.value(kTag).toInt(),
                            body.value(kCustomBox).toBool(),
                            body.value(kTitle).toString(),
                            body.contains(kWidth) ? ReadSize(body) : QSize(),
                            body.value(kParentWindow).toULongLong(),
                            ReadEnvironment(body.value(kEnv))};
    if (type == kThumbnail)
        return HostThumbnailCall{body.value(kFile).toString(), body.value(kSelector).toInt(), ReadSize(body),
                                 ReadEnvironment(body.value(kEnv))};
    if (type == kAnswer) return HostAnswer{body.value(kAnswer).toInt()};
    if (type == kReply)
        return HostReply{body.value(kOk).toBool(), body.value(kFeatures).toInt(),
                         body.value(kBitmap).toBool(), DecodeHostImage(body.value(kImage).toMap())};
    if (type == kStatus) return HostStatus{body.value(kText).toString()};
    if (type == kCustom) return HostCustomSize{ReadSize(body)};
    if (type == kMessage)
        return HostQuestion{body.value(kCaption).toString(), body.value(kText).toString(),
                            body.value(kButtons).toInt(), body.value(kIcon).toInt()};
    return std::nullopt;
}
