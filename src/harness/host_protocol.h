// SPDX-License-Identifier: MIT
// Messages between the editor and its plugin host: a map of named values after its 32-bit
// big-endian length. The reader gives whole messages only, from pieces of any size; a length
// beyond the limit or a body that does not decode breaks the stream for good.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QVariantMap>
#include <optional>

// The option that starts the program as plugin host (first argument).
inline constexpr const char* kPluginHostOption = "--plugin-host";

// Largest body accepted; pictures of the largest thumbnail box fit with room to spare.
inline constexpr quint32 kHostMessageMaxBytes = 64u << 20;

QByteArray EncodeHostMessage(const QVariantMap& message);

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
