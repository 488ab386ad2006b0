// SPDX-License-Identifier: MIT
// The message stream between the editor and the plugin host: whole messages out of arbitrary
// pieces, a stream that lies about a length is broken for good, pictures keep their pixels,
// every message arrives with every field as it was sent.
#include "harness/host_protocol.h"

#include <gtest/gtest.h>

namespace {

// The stream is cut into pieces of 1, 3, 4, 7 and 4096 bytes and then taken whole, so each split,
// even one inside a frame's four-byte length, must still yield the two messages once each and in
// order.
TEST(HostProtocol, MessagesComeWholeFromPiecesOfAnySize) {
    // Non-ASCII text and a 5000-byte array of zero bytes: the frames must carry UTF-8 text and
    // binary data with embedded zeros, and the second body is longer than the 4096-byte piece.
    const QVariantMap first{{"type", "status"}, {"text", QString::fromUtf8("Generating view… ✓")}};
    const QVariantMap second{
        {"type", "reply"}, {"ok", true}, {"features", 2}, {"bytes", QByteArray(5000, '\0')}};
    const QByteArray stream = FrameHostMessage(first) + FrameHostMessage(second);
    for (const int piece : {1, 3, 4, 7, 4096, int(stream.size())}) {
        SCOPED_TRACE(piece);
        HostMessageReader reader;
        QList<QVariantMap> got;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            reader.Append(stream.mid(at, piece));
            // Next gives nothing until the buffered bytes hold a whole message, so this loop
            // drains every message that the last piece completed.
            while (auto message = reader.Next())
                got << *message;
        }
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(got[0], first);
        EXPECT_EQ(got[1], second);
        EXPECT_FALSE(reader.Broken());
    }
}

// Each bad frame is followed by a well-formed reply; the reader must not resynchronise on it,
// because once Broken it stays broken.
TEST(HostProtocol, OversizedOrUndecodableMessageBreaksTheStream) {
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"length beyond the limit",
         QByteArray("\xff\xff\xff\xff", 4) + FrameHostMessage({{"type", "reply"}})},
        {"body that is no map", QByteArray("\x00\x00\x00\x03xyz", 7) + FrameHostMessage({{"type", "reply"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostMessageReader reader;
        reader.Append(c.bytes);
        EXPECT_FALSE(reader.Next().has_value());
        EXPECT_TRUE(reader.Broken());
        EXPECT_FALSE(reader.Next().has_value()) << "nothing after the break is taken for a message";
    }
}

// Every pixel of the 3 by 2 picture differs and has partial alpha (100 to 102), so the round trip
// must keep exact ARGB values.
TEST(HostProtocol, PicturesKeepEveryPixelAndBadOnesDecodeToNone) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgba(x * 80, y * 120, 7, 100 + x));
    EXPECT_EQ(DecodeHostImage(EncodeHostImage(picture)), picture);
    // A null picture encodes to an empty map.
    EXPECT_TRUE(EncodeHostImage(QImage()).isEmpty());
    QVariantMap shortRows = EncodeHostImage(picture);
    // Eight bytes of rows are too few for 3 by 2 pixels, so decoding must refuse rather than read
    // past them.
    shortRows["rows"] = shortRows["rows"].toByteArray().left(8);
    EXPECT_TRUE(DecodeHostImage(shortRows).isNull());
    EXPECT_TRUE(DecodeHostImage({{"width", -3}, {"height", 2}, {"rows", QByteArray()}}).isNull());
}

// Each message kind goes through the whole path (encode, frame reader, ReadHostMessage). The byte
// arrays hold 0xff and 0xe9, which are not valid UTF-8, so they must travel as bytes and not as
// text.
TEST(HostProtocol, EveryMessageArrivesWithEveryField) {
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 40));
    const HostEnvironment environment{{"LSCFGTCC", QByteArray("/opt/tc\xe9")}};
    struct Case {
        const char* name;
        HostMessage message;
    } cases[] = {
        {"load",
         HostLoadCall{QByteArray("/p/sv\xff.wlx"), QByteArray("/tmp/listfilter.ini"), true, environment}},
        {"test",
         HostTestCall{"notes.txt", 3, 100, false, "[notes.txt] - Preview", QSize(300, 120), 77, environment}},
        {"test keeping the custom size", HostTestCall{"a", 0, 0, true, "t", QSize(), 0, {}}},
        {"thumbnail", HostThumbnailCall{"notes.txt", 2, QSize(96, 96), environment}},
        {"answer", HostAnswer{2}},
        {"reply of a load", HostReply{true, 5, true, QImage()}},
        {"reply with a picture", HostReply{false, 0, false, picture}},
        {"status", HostStatus{QString::fromUtf8("Generating view… ✓")}},
        {"custom size", HostCustomSize{QSize(640, 480)}},
        {"question", HostQuestion{"Caption", "Go on?", 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostMessageReader reader;
        reader.Append(EncodeHostMessage(c.message));
        const std::optional<QVariantMap> body = reader.Next();
        ASSERT_TRUE(body.has_value());
        const std::optional<HostMessage> got = ReadHostMessage(*body);
        ASSERT_TRUE(got.has_value());
        // index() checks that the same variant alternative came back before the fields are
        // compared.
        EXPECT_EQ(got->index(), c.message.index());
        EXPECT_TRUE(*got == c.message);
    }
    // An unknown type yields no message rather than a default one.
    EXPECT_FALSE(ReadHostMessage({{"type", "unheard of"}}).has_value());
}

} // namespace
