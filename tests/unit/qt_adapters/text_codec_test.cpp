// SPDX-License-Identifier: MIT
// The document's decoding as a value: every byte sequence survives a way through the widgets'
// text and back in both modes, and two documents' decodings never affect each other.
#include "qt_adapters/text_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string Hex(const std::string& bytes) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
        out += ' ';
    }
    return out;
}

const TextCodec kModes[] = {TextCodec::Utf8(), TextCodec::Windows1252()};

TEST(TextCodec, EverySingleByteComesBackInBothModes) {
    for (const TextCodec& codec : kModes)
        for (int b = 0; b < 256; ++b) {
            const std::string bytes(1, static_cast<char>(b));
            const QString shown = codec.ToUi(bytes);
            ASSERT_EQ(shown.size(), 1) << Hex(bytes) << (codec.IsUtf8() ? "UTF-8" : "Windows-1252");
            EXPECT_TRUE(codec.Encodes(shown[0])) << Hex(bytes);
            EXPECT_EQ(Hex(codec.FromUi(shown)), Hex(bytes)) << (codec.IsUtf8() ? "UTF-8" : "Windows-1252");
        }
}

// Pieces that put every kind of byte run side by side: well-formed characters of each length,
// lone continuation bytes, cut and overlong sequences, encoded surrogates, bytes above U+10FFFF.
const std::vector<std::string> kPieces = {"a",
                                          "=",
                                          "\t",
                                          "\r\n",
                                          std::string(1, '\0'),
                                          "\x7f",
                                          "\xc3\xa9",
                                          "\xe2\x82\xac",
                                          "\xf0\x9f\x98\x80",
                                          "\x80",
                                          "\xbf",
                                          "\xc3",
                                          "\xe2\x82",
                                          "\xf0\x9f\x98",
                                          "\xc0\x80",
                                          "\xe0\x80\x80",
                                          "\xed\xa0\x80",
                                          "\xed\xbf\xbf",
                                          "\xf4\x90\x80\x80",
                                          "\xf8\x88\x80\x80\x80",
                                          "\xfe",
                                          "\xff",
                                          "\x81\x8d\x8f\x90\x9d"};

TEST(TextCodec, RandomSequencesComeBackInBothModes) {
    std::mt19937 random(20261212);
    std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1), length(0, 24);
    std::uniform_int_distribution<int> anyByte(0, 255), coin(0, 1);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (size_t n = length(random); n > 0; --n)
            bytes +=
                coin(random) ? kPieces[piece(random)] : std::string(1, static_cast<char>(anyByte(random)));
        for (const TextCodec& codec : kModes)
            ASSERT_EQ(Hex(codec.FromUi(codec.ToUi(bytes))), Hex(bytes))
                << (codec.IsUtf8() ? "UTF-8" : "Windows-1252");
        // A document of these bytes gets the mode that shows its characters as they are.
        const TextCodec chosen = TextCodec::For(bytes);
        if (chosen.IsUtf8()) {
            EXPECT_EQ(chosen.ToUi(bytes),
                      QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
    }
}

TEST(TextCodec, TheDocumentChoosesItsMode) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "[PDF]\r\nx=1\r\n", true},
        {"UTF-8 letters", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
        {"one Windows-1252 letter", "caf\xe9", false},
        {"well-formed, then a cut character at the end", "caf\xc3\xa9\xc3", false},
        {"encoded surrogate", "\xed\xa0\x80", false},
        {"overlong slash", "\xc0\xaf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextCodec::For(c.bytes).IsUtf8(), c.utf8) << c.name;
}

// The tuned UTF-8 check passes ASCII a word at a time: a character of any kind at any place of
// an ASCII run (first, last or inner byte of a word, in the 32-byte steps or the tail), and at
// any alignment of the text, is judged as the plain byte-by-byte check judges it.
TEST(TextCodec, TheTunedUtf8CheckAgreesWithThePlainOne) {
    const std::string ascii(80, 'x');
    for (const std::string& piece : kPieces)
        for (size_t at = 0; at <= ascii.size(); ++at) {
            const std::string bytes = ascii.substr(0, at) + piece + ascii.substr(at);
            for (size_t from = 0; from < 8; ++from) {
                const std::string_view text = std::string_view(bytes).substr(from);
                ASSERT_EQ(TextCodec::IsValidUtf8(text), TextCodec::IsValidUtf8Plain(text))
                    << Hex(piece) << "at " << at << " from " << from;
            }
        }
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1), run(0, 40), count(0, 12);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes;
        for (size_t n = count(random); n > 0; --n)
            bytes += coin(random) == 0 ? kPieces[piece(random)] : std::string(run(random), 'a' + n % 26);
        ASSERT_EQ(TextCodec::IsValidUtf8(bytes), TextCodec::IsValidUtf8Plain(bytes)) << Hex(bytes);
    }
}

// Two documents' decodings live side by side: converting with one never changes the other.
TEST(TextCodec, TwoDocumentsDecodeIndependently) {
    const TextCodec utf8 = TextCodec::For("caf\xc3\xa9");
    const TextCodec windows = TextCodec::For("caf\xe9");
    EXPECT_EQ(windows.ToUi("caf\xe9"), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(utf8.ToUi("caf\xe9"), QString("caf") + QChar(0xDCE9));
    EXPECT_EQ(utf8.ToUi("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(windows.FromUi(QString::fromUtf8("caf\xc3\xa9")), "caf\xe9");
    EXPECT_EQ(utf8.FromUi(QString::fromUtf8("caf\xc3\xa9")), "caf\xc3\xa9");

    // A character the mode has no bytes for is the one thing that does not come back.
    const QChar aMacron(0x0100);
    EXPECT_TRUE(utf8.Encodes(aMacron));
    EXPECT_FALSE(windows.Encodes(aMacron));
    EXPECT_EQ(windows.FromUi(QString(aMacron)), "?");
    EXPECT_EQ(utf8.FromUi(QString(aMacron)), "\xc4\x80");
}

} // namespace
