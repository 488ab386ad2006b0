// SPDX-License-Identifier: MIT
#include "support/ini_scan.h"

#include <cstring>

namespace ini {
namespace {

// Only CR and LF end a line; byte 26 and other control bytes stay inside the line's content.
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// First CR or LF at or after `from`. The CR search is bounded by the LF found first, so a
// scan line by line stays linear in the size of the text.
std::size_t FindLineEnd(std::string_view text, std::size_t from) {
    // `from` must not exceed the text size; when neither byte follows, the result is text.size(),
    // so a last line without a line end runs to the end of the text.
    const char* begin = text.data() + from;
    const std::size_t n = text.size() - from;
    const void* lf = std::memchr(begin, '\n', n);
    const std::size_t limit = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : n;
    const void* cr = std::memchr(begin, '\r', limit);
    return from + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : limit);
}

// Folds only the ASCII letters A to Z; bytes of 128 and above are compared exactly, so names that
// differ there never match.
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Strips one pair only, and only when the last byte matches the first: `"a"` gives a, `'a"` stays
// as it is, and a lone `"` (size 1) is kept.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Uses the value blanks, so a line holding only SPACE, TAB or byte 26 counts as blank when a write
// chooses where to insert a new key.
bool IsBlankLine(std::string_view content) {
    for (char c : content)
        if (!IsValueBlank(c)) return false;
    return true;
}

} // namespace

// Name blanks leave out byte 26, which only value trimming removes.
bool IsNameBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsValueBlank(char c) {
    return c == ' ' || c == '\t' || c == '\x1a';
}

// Both ends are trimmed; an all-blank name gives the empty view, which FindSection treats as the
// preamble.
std::string_view TrimName(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsNameBlank(s[b]))
        ++b;
    while (e > b && IsNameBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Compares lengths first, so callers must pass names already trimmed: "a " and "A" differ.
bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

std::string_view CutAtNul(std::string_view s) {
    const std::size_t nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

std::string_view KeyName(std::string_view raw) {
    return TrimName(CutAtNul(raw));
}

// The order matters: NUL cut, then blank trim, then unquote. `  "a b" ` gives a b, and `"a\0b"` is
// cut to `"a`, which keeps its quote because no closing quote remains.
std::string_view ValueOf(std::string_view raw) {
    std::string_view s = CutAtNul(raw);
    std::size_t b = 0, e = s.size();
    while (b < e && IsValueBlank(s[b]))
        ++b;
    while (e > b && IsValueBlank(s[e - 1]))
        --e;
    return Unquote(s.substr(b, e - b));
}

// Only trailing SPACEs go; leading blanks and TABs stay, so " x " gives " x".
std::string_view DefaultOf(std::string_view raw) {
    std::string_view s = CutAtNul(raw);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return Unquote(s);
}

bool IsOneLine(std::string_view s) {
    return s.find_first_of("\r\n") == std::string_view::npos;
}

// A CR LF pair becomes one SPACE, a lone CR or LF one SPACE each: "a\r\nb\rc" gives "a b c", and
// the output is never longer than the input.
std::string OneLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        out.push_back(IsLineEnd(s[i]) ? ' ' : s[i]);
    }
    return out;
}

std::size_t BomLength(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

// A CR followed by LF is one two-byte line end; a lone CR or LF is one byte. At start ==
// text.size() the line is empty with all three offsets equal.
Line LineAt(std::string_view text, std::size_t start) {
    Line line;
    line.start = start;
    line.contentEnd = FindLineEnd(text, start);
    line.end = line.contentEnd;
    if (line.end < text.size()) {
        const bool crlf = text[line.end] == '\r' && line.end + 1 < text.size() && text[line.end + 1] == '\n';
        line.end += crlf ? 2 : 1;
    }
    return line;
}

// The name runs to the last `]` on the line, so "[a]b]" names a]b and anything after it is
// ignored; "[]" is a header with the empty name, while "[a" with no `]` is no header.
std::optional<std::string_view> HeaderName(std::string_view text, const Line& line) {
    std::string_view content = text.substr(line.start, line.contentEnd - line.start);
    std::size_t open = 0;
    while (open < content.size() && IsNameBlank(content[open]))
        ++open;
    if (open == content.size() || content[open] != '[') return std::nullopt;
    const std::size_t close = content.rfind(']');
    if (close == std::string_view::npos || close < open) return std::nullopt;
    return TrimName(content.substr(open + 1, close - open - 1));
}

// Headers are found by searching for `[` and checking that only blanks stand between it and the
// start of its line; most lines hold no `[`, so this runs at memchr speed over a large file.
std::optional<Line> NextHeader(std::string_view text, std::size_t from) {
    const std::size_t bom = BomLength(text);
    // The mark at the start of the text is skipped, so a `[` right after it still counts as
    // starting the first line.
    std::size_t pos = from < bom ? bom : from;
    while (pos < text.size()) {
        const void* hit = std::memchr(text.data() + pos, '[', text.size() - pos);
        if (!hit) return std::nullopt;
        const std::size_t bracket = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        std::size_t start = bracket;
        while (start > bom && IsNameBlank(text[start - 1]))
            --start;
        // A `[` that opens a line but makes no header (no `]`) skips the rest of that line; one
        // with other text before it on its line only moves past itself.
        if (start == bom || IsLineEnd(text[start - 1])) {
            const Line line = LineAt(text, start);
            if (HeaderName(text, line)) return line;
            pos = line.end;
        } else {
            pos = bracket + 1;
        }
    }
    return std::nullopt;
}

// Has no header, so headerStart equals bodyStart; the body reaches the first header or the end of
// the text.
Section Preamble(std::string_view text) {
    Section s;
    s.headerStart = s.bodyStart = BomLength(text);
    const auto first = NextHeader(text, s.bodyStart);
    s.end = first ? first->start : text.size();
    return s;
}

// `header` must be a header line, because HeaderName's result is dereferenced without a check.
Section SectionFrom(std::string_view text, const Line& header) {
    Section s;
    s.hasHeader = true;
    s.headerStart = header.start;
    s.bodyStart = header.end;
    s.name = *HeaderName(text, header);
    const auto next = NextHeader(text, header.end);
    s.end = next ? next->start : text.size();
    return s;
}

// Most `[` bytes open headers of other names: a name cannot match unless the bytes right after
// the bracket start with it, so only those candidates get the full header check.
std::optional<Section> FindSection(std::string_view text, std::string_view name) {
    const std::string_view wanted = TrimName(name);
    if (wanted.empty()) return Preamble(text);
    const std::size_t bom = BomLength(text);
    for (std::size_t pos = bom; pos < text.size();) {
        const void* hit = std::memchr(text.data() + pos, '[', text.size() - pos);
        if (!hit) return std::nullopt;
        const std::size_t bracket = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        // The position moves past this bracket before any check, so each `continue` resumes the
        // search at the next `[`.
        pos = bracket + 1;
        std::size_t first = bracket + 1;
        while (first < text.size() && IsNameBlank(text[first]))
            ++first;
        // The view is cut to the name's length, so looking for "ab" lets "[abc]" through this
        // quick check; the full header compare below rejects it and the search resumes after that
        // line.
        if (!NamesEqual(text.substr(first, wanted.size()), wanted)) continue;
        std::size_t start = bracket;
        while (start > bom && IsNameBlank(text[start - 1]))
            --start;
        if (start != bom && !IsLineEnd(text[start - 1])) continue;
        const Line line = LineAt(text, start);
        const auto header = HeaderName(text, line);
        if (header && NamesEqual(*header, wanted)) return SectionFrom(text, line);
        pos = line.end;
    }
    return std::nullopt;
}

// Lines without `=` are skipped; the key ends at the first `=`, so "k=a=b" has the raw value a=b.
// An empty key matches a line such as "=x".
std::optional<KeyLine> FindKeyForRead(std::string_view text, const Section& section, std::string_view key) {
    const std::string_view wanted = KeyName(key);
    for (std::size_t pos = section.bodyStart; pos < section.end;) {
        const Line line = LineAt(text, pos);
        const std::string_view content = text.substr(line.start, line.contentEnd - line.start);
        const std::size_t eq = content.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view k = KeyName(content.substr(0, eq));
            if (NamesEqual(k, wanted)) return KeyLine{line, k, content.substr(eq + 1), true};
        }
        pos = line.end;
    }
    return std::nullopt;
}

WriteSite FindWriteSite(std::string_view text, const Section& section, std::string_view key) {
    const std::string_view wanted = KeyName(key);
    WriteSite site;
    std::optional<Line> lastNonBlank;
    for (std::size_t pos = section.bodyStart; pos < section.end;) {
        const Line line = LineAt(text, pos);
        const std::string_view content = text.substr(line.start, line.contentEnd - line.start);
        const std::size_t eq = content.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view k = KeyName(content.substr(0, eq));
            if (NamesEqual(k, wanted)) {
                site.readHit = KeyLine{line, k, content.substr(eq + 1), true};
                // A bare key line seen earlier stays the target: for the body "b" then "b=1", a
                // write of b replaces the bare line while readHit is b=1.
                if (!site.target) site.target = site.readHit;
                return site; // the target is known, so the insertion point is not needed
            }
        } else if (!site.target) {
            const std::string_view k = KeyName(content);
            if (!k.empty() && NamesEqual(k, wanted)) site.target = KeyLine{line, k, {}, false};
        }
        // Blank lines after the last key are passed over, so an inserted key goes before them and
        // they stay at the end of the section.
        if (!IsBlankLine(content)) lastNonBlank = line;
        pos = line.end;
    }
    if (lastNonBlank) {
        site.insertAt = lastNonBlank->end;
        site.insertNeedsLineEnd = lastNonBlank->end == lastNonBlank->contentEnd;
    } else {
        site.insertAt = section.bodyStart;
        // With no non-blank line, a line end is needed only when the header line itself ends the
        // text; the bodyStart == 0 test keeps the index in range.
        site.insertNeedsLineEnd =
            section.hasHeader && (section.bodyStart == 0 || !IsLineEnd(text[section.bodyStart - 1]));
    }
    return site;
}

} // namespace ini
