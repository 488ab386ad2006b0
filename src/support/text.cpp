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
    std::string result(text);
    for (size_t i = 0; i < result.size();) {
        const auto b = static_cast<unsigned char>(result[i]);
        // A lead byte of a well-formed UTF-8 character is no letter of its own: changing it
        // would turn the character into invalid bytes.
        if (b >= 0xE0) {
            if (const size_t n = Utf8SequenceAt(result, i)) {
                i += n;
                continue;
            }
        }
        if ((b >= 'a' && b <= 'z') || b >= 0xE0) result[i] = static_cast<char>(b - 32);
        ++i;
    }
    return result;
}

std::string LowerText(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) c = static_cast<char>(b + 32);
    }
    return result;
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
