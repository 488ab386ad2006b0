// SPDX-License-Identifier: MIT
// Messages between the editor and its plugin host, defined here for both sides. On the wire a
// message is a map of named values after its 32-bit big-endian length. The reader gives whole
// maps only, from pieces of any size; a length beyond the limit or a body that does not decode
// breaks the stream for good. The typed messages below are the only ones either side sends;
// their names and fields are spelled in host_protocol.cpp alone.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <variant>

// The option that starts the program as plugin host (first argument).
inline constexpr const char* kPluginHostOption = "--plugin-host";

// Largest body accepted; pictures of the largest thumbnail box fit with room to spare.
inline constexpr quint32 kHostMessageMaxBytes = 64u << 20;

// One map as it goes on the wire.
QByteArray FrameHostMessage(const QVariantMap& body);

class HostMessageReader {
public:
    void Append(const QByteArray& bytes);
    // The next whole message, or nothing when none is complete (or the stream is broken).
    std::optional<QVariantMap> Next();
    bool Broken() const { return broken_; }

private:
    QByteArray buffer_;
    bool broken_ = false;
};

// Pictures travel as raw ARGB32 rows, so the receiver gets exactly the pixels the plugin gave.
QVariantMap EncodeHostImage(const QImage& image);
QImage DecodeHostImage(const QVariantMap& value);

// The editor's environment variables as of a call: the plugin may read the host folder there.
using HostEnvironment = QMap<QString, QByteArray>;

// Editor to host: the three calls, each answered by one HostReply, and the answer to a question.
struct HostLoadCall {
    QByteArray module;
    QByteArray iniPath;
    bool reload = false;
    HostEnvironment environment;
    bool operator==(const HostLoadCall&) const = default;
};
struct HostTestCall {
    QString file;
    int selector = 0;
    int tag = 0;
    bool customBox = false;
    QString title;
    QSize customSize;         // the custom size box's start; invalid: the box keeps its values
    quint64 parentWindow = 0; // the editor's window (X11), 0 when none can be named
    HostEnvironment environment;
    bool operator==(const HostTestCall&) const = default;
};
struct HostThumbnailCall {
    QString file;
    int selector = 0;
    QSize size;
    HostEnvironment environment;
    bool operator==(const HostThumbnailCall&) const = default;
};
struct HostAnswer {
    int answer = 0; // a Dialogs::Answer
    bool operator==(const HostAnswer&) const = default;
};

// Host to editor: the end of a call, and what the host says or asks while a call runs.
struct HostReply {
    bool ok = false;      // load: the module loaded
    int32_t features = 0; // load: its feature flags
    bool bitmap = false;  // load: it offers ListGetPreviewBitmap
    QImage image;         // thumbnail: the picture, null when none
    bool operator==(const HostReply&) const = default;
};
struct HostStatus {
    QString text;
    bool operator==(const HostStatus&) const = default;
};
struct HostCustomSize {
    QSize size;
    bool operator==(const HostCustomSize&) const = default;
};
struct HostQuestion {
    QString caption;
    QString text;
    int buttons = 0; // a Dialogs::Buttons
    int icon = 0;    // a Dialogs::Icon
    bool operator==(const HostQuestion&) const = default;
};

using HostMessage = std::variant<HostLoadCall, HostTestCall, HostThumbnailCall, HostAnswer, HostReply,
                                 HostStatus, HostCustomSize, HostQuestion>;

QVariantMap HostMessageBody(const HostMessage& message);
// The message a map holds; nothing when its type is none of the above.
std::optional<HostMessage> ReadHostMessage(const QVariantMap& body);
// The message as it goes on the wire.
inline QByteArray EncodeHostMessage(const HostMessage& message) {
    return FrameHostMessage(HostMessageBody(message));
}
