// SPDX-License-Identifier: MIT
// Texts are bytes in the core. The windows show a document's bytes as UTF-8 when the whole
// document is valid UTF-8 and as Windows-1252 otherwise; both ways back are exact, so every
// byte the user did not edit survives a round trip through a widget. The decoding is a value
// that belongs to one document: whoever converts that document's text is handed it.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class TextCodec {
public:
    // The decoding of an empty document: UTF-8.
    TextCodec() = default;
    // The decoding for a document: UTF-8 when all of `documentBytes` is valid UTF-8.
    static TextCodec For(std::string_view documentBytes);
    static TextCodec Utf8();
    static TextCodec Windows1252();
    // True when the bytes are valid UTF-8 (the empty text is). Tuned for long runs of ASCII
    // (text_codec_utf8_tuned.cpp); IsValidUtf8Plain is the reference it is tested against.
    static bool IsValidUtf8(std::string_view bytes);
    static bool IsValidUtf8Plain(std::string_view bytes);

    bool IsUtf8() const { return utf8_; }

    // Bytes to text and back, exact both ways for every byte sequence. In UTF-8 mode a byte
    // that is not part of a well-formed character becomes the lone surrogate U+DC00 + byte,
    // which no well-formed text decodes to, and turns back into that byte. In Windows-1252
    // mode the five bytes that code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map
    // to the C1 controls of the same number, so every byte has a character and back. Only
    // typed characters that the decoding has no bytes for become '?'.
    QString ToUi(std::string_view bytes) const;
    std::string FromUi(const QString& text) const;
    // True when FromUi keeps the character (it has a byte sequence in this decoding).
    bool Encodes(QChar c) const;

    friend bool operator==(const TextCodec&, const TextCodec&) = default;

private:
    explicit TextCodec(bool utf8) : utf8_(utf8) {}

    bool utf8_ = true;
};
