// Texts are bytes in the core. The windows show a document's bytes as UTF-8 when the whole
// document is valid UTF-8 and as Windows-1252 otherwise; both ways back are exact, so every
// byte the user did not edit survives a round trip through a widget.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace TextCodec {

// True when the bytes are valid UTF-8 (the empty text is).
bool IsValidUtf8(std::string_view bytes);
// Chooses the decoding for the loaded document: UTF-8 when `documentBytes` is valid UTF-8.
void ChooseFor(std::string_view documentBytes);
void SetUtf8(bool utf8);
bool IsUtf8();

// Bytes to text and back in the chosen decoding, exact both ways for every byte sequence.
// In UTF-8 mode a byte that is not part of a well-formed character becomes the lone surrogate
// U+DC00 + byte, which no well-formed text decodes to, and turns back into that byte. In
// Windows-1252 mode the five bytes that code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 controls of the same number, so every byte has a character and back.
// Only typed characters that the decoding has no bytes for become '?'.
QString ToUi(std::string_view bytes);
std::string FromUi(const QString& text);
// True when FromUi keeps the character (it has a byte sequence in the chosen decoding).
bool Encodes(QChar c);

} // namespace TextCodec
