// SPDX-License-Identifier: MIT
#include "config/placeholders.h"

#include "support/text.h"

namespace {

// Only ASCII letters, digits and "_" count, so any other byte, including those at or above 0x80,
// ends a word.
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsKnownToken(std::string_view token) {
    // Built once, on the first call, from the menu table; only the token is lowered before
    // comparing, so letter case is ignored because every table token is already lower case.
    static const std::vector<std::string> known = [] {
        std::vector<std::string> tokens;
        for (const PlaceholderItem& item : kPlaceholderItems)
            tokens.push_back(*PlaceholderToken(item.caption));
        return tokens;
    }();
    const std::string lower = LowerText(token);
    for (const std::string& k : known)
        if (k == lower) return true;
    return false;
}

} // namespace

// For "Source (%fn%)" the "%" marks sit at 8 and 11, giving "%fn%"; any text between the first and
// last mark, another "%" included, stays in the token.
std::optional<std::string> PlaceholderToken(std::string_view caption) {
    const size_t first = caption.find('%');
    const size_t last = caption.rfind('%');
    if (first == std::string_view::npos || first == last) return std::nullopt;
    return std::string(caption.substr(first, last - first + 1));
}

std::vector<std::string_view> UnknownPlaceholders(std::string_view params) {
    std::vector<std::string_view> unknown;
    size_t at = params.find('%');
    while (at != std::string_view::npos) {
        size_t end = at + 1;
        while (end < params.size() && IsWordByte(params[end]))
            ++end;
        if (end == at + 1 || end == params.size() || params[end] != '%') {
            // No word closed by "%" here: a lone "%" (as in "50%") opens nothing, and the
            // next "%" may open a token of its own.
            at = params.find('%', at + 1);
            continue;
        }
        const std::string_view token = params.substr(at, end - at + 1);
        if (!IsKnownToken(token)) unknown.push_back(token);
        // The search resumes past the closing "%", so that mark never opens another token: "%a%b%"
        // yields only "%a%".
        at = params.find('%', end + 1);
    }
    return unknown;
}
