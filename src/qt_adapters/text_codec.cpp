// SPDX-License-Identifier: MIT
#include "qt_adapters/text_codec.h"

#include "support/text.h"

#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// In UTF-8 mode a byte 0x80..0xFF that is not part of a well-formed character shows as the
// lone low surrogate kEscapeBase + byte (U+DC80..U+DCFF).
constexpr char16_t kEscapeBase = 0xDC00;

} // namespace

// Byte by byte: the reference the tuned IsValidUtf8 is compared with.
bool TextCodec::IsValidUtf8Plain(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

TextCodec TextCodec::For(std::string_view documentBytes) {
    return TextCodec(IsValidUtf8(documentBytes));
}
TextCodec TextCodec::Utf8() {
    return TextCodec(true);
}
TextCodec TextCodec::Windows1252() {
    return TextCodec(false);
}

QString TextCodec::ToUi(std::string_view bytes) const {
    // Every byte gives at most one UTF-16 unit (a four-byte character gives two), so the text is
    // written into a buffer of the byte count and cut to what was written.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* to = begin;
    if (utf8_) {
        for (size_t i = 0; i < bytes.size();) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c < 0x80) {
                *to++ = c;
                ++i;
                continue;
            }
            const size_t n = Utf8SequenceAt(bytes, i);
            if (n == 0) {
                // A byte that starts no well-formed character gets the lone surrogate reserved
                // for it; no well-formed text decodes to one, so the way back is exact.
                *to++ = static_cast<char16_t>(kEscapeBase + c);
                ++i;
                continue;
            }
            char32_t code = c & (0xFFu >> (n + 1));
            for (size_t k = 1; k < n; ++k)
                code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
            if (code >= 0x10000) {
                code -= 0x10000;
                *to++ = static_cast<char16_t>(0xD800 + (code >> 10));
                *to++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            } else {
                *to++ = static_cast<char16_t>(code);
            }
            i += n;
        }
    } else {
        for (const char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            *to++ = c >= 0x80 && c <= 0x9F ? kHigh[c - 0x80] : c;
        }
    }
    out.truncate(to - begin);
    return out;
}

bool TextCodec::Encodes(QChar c) const {
    const char16_t u = c.unicode();
    if (utf8_ || u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return true;
    for (const char16_t high : kHigh)
        if (high == u) return true;
    return false;
}

std::string TextCodec::FromUi(const QString& text) const {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    if (utf8_) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
                out.push_back(static_cast<char>(u - kEscapeBase));
                continue;
            }
            qsizetype n = 1;
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                n = 2;
            else if (QChar::isSurrogate(u)) {
                out.push_back('?');
                continue;
            }
            out += QStringView(text).mid(i, n).toUtf8().toStdString();
            i += n - 1;
        }
        return out;
    }
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] == u) {
                b = static_cast<char>(0x80 + k);
                break;
            }
        out.push_back(b);
    }
    return out;
}
