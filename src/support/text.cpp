// SPDX-License-Identifier: MIT
// Byte-wise text helpers: every decision (case, digit, blank) looks at one byte at a time, so
// the result never depends on a locale and every byte the helper does not touch survives.
#include "support/text.h"

#include <cstdio>

namespace {

bool IsBlank(char c) {
    return c == '\t' || c == ' ';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The capital of a lower-case letter of Windows-1252, the code page of the documents that are
// not UTF-8: a-z, š œ ž (0x9A 0x9C 0x9E), à-þ but ÷, and ÿ, whose capital Ÿ is 0x9F. The pairs
// are the code page's own, so a name upper-cased here is the name the extension field shows for
// the same text, and no byte turns into a different character (÷ is no letter and stays; ÿ
// never becomes ß). ß and µ have no capital in the code page and stay.
unsigned char UpperByte(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
    if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<unsigned char>(b - 16);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 32);
    if (b == 0xFF) return 0x9F;
    return b;
}

// The exact inverse of UpperByte over the same pairs, so that lowering pairs with the upper
// case the group list shows: LowerText of a listed name is the lower case of every spelling
// that lists under it (the extension filters and case-blind searches rely on that). ß stays ß,
// as it has no capital to come from.
unsigned char LowerByte(unsigned char b) {
    if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<unsigned char>(b + 16);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
    if (b == 0x9F) return 0xFF;
    return b;
}

// `map` applied to every byte outside the well-formed UTF-8 characters of two to four bytes,
// which keep their bytes: a lead or continuation byte is no letter of its own in a UTF-8
// document, and changing one would turn the character into another one or into invalid bytes.
template <class Map> std::string MapLetters(std::string_view text, Map map) {
    std::string result(text);
    for (size_t i = 0; i < result.size();) {
        const auto b = static_cast<unsigned char>(result[i]);
        if (b >= 0xC2) {
            if (const size_t n = Utf8SequenceAt(text, i)) {
                i += n;
                continue;
            }
        }
        result[i] = static_cast<char>(map(b));
        ++i;
    }
    return result;
}

} // namespace

std::string TrimBlanks(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

size_t Utf8SequenceAt(std::string_view text, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - i < length || at(i + 1) < low || at(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return length;
}

std::string UpperText(std::string_view text) {
    return MapLetters(text, UpperByte);
}

std::string LowerText(std::string_view text) {
    return MapLetters(text, LowerByte);
}

int CompareTextOrdinal(std::string_view a, std::string_view b) {
    const size_t shorter = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < shorter; ++i) {
        const int x = static_cast<unsigned char>(a[i]);
        const int y = static_cast<unsigned char>(b[i]);
        if (x != y) return x - y;
    }
    // Texts longer than INT_MAX are not held in memory by this tool, so the difference fits.
    return static_cast<int>(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

int CountChar(std::string_view text, char byte) {
    int count = 0;
    for (char c : text)
        if (c == byte) ++count;
    return count;
}

bool IsAllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

int32_t TextToIntOrZero(std::string_view text) {
    if (!IsAllDigits(text)) return 0;
    // Unsigned arithmetic wraps modulo 2^32 by definition, which is the 32-bit wrap callers see.
    uint32_t value = 0;
    for (char c : text)
        value = value * 10u + static_cast<uint32_t>(c - '0');
    return static_cast<int32_t>(value);
}

std::string IntText(int32_t value) {
    return std::to_string(value);
}

std::string HexText(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(value));
    return buffer;
}

bool TextIsTrue(std::string_view text) {
    const std::string lower = LowerText(text);
    return lower == "on" || lower == "true" || TextToIntOrZero(text) > 0 || lower == "yes";
}

std::string BoolToYesNo(bool value) {
    return value ? "yes" : "no";
}

bool ReplaceAllText(std::string_view pattern, std::string_view replacement, std::string& text) {
    if (pattern.empty()) return false;
    std::string result;
    bool replaced = false;
    size_t from = 0;
    for (size_t at = text.find(pattern, from); at != std::string::npos; at = text.find(pattern, from)) {
        result.append(text, from, at - from);
        result.append(replacement);
        from = at + pattern.size();
        replaced = true;
    }
    if (replaced) {
        result.append(text, from, std::string::npos);
        text = std::move(result);
    }
    return replaced;
}

std::string CutToken(std::string& text, char delimiter) {
    const size_t at = text.find(delimiter);
    if (at == std::string::npos) {
        // The last field keeps its blanks: it is the whole remaining text.
        std::string field = std::move(text);
        text.clear();
        return field;
    }
    std::string field = TrimBlanks(std::string_view(text).substr(0, at));
    text.erase(0, at + 1);
    return field;
}

std::string CutTokenAtChar(std::string& text, char delimiter) {
    if (text.empty()) return {};
    if (delimiter == ' ') text = TrimBlanks(text);
    size_t at = text.find(delimiter);
    if (at == std::string::npos) at = text.size();
    std::string field = text.substr(0, at);
    // Drops the delimiter together with the field; at the end there is nothing more to drop.
    text.erase(0, at < text.size() ? at + 1 : at);
    return field;
}
