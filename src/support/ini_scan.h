// SPDX-License-Identifier: MIT
// Byte-level reading of INI text: lines, section headers, key lines and the value rules of the
// profile functions. Pure functions over a byte view; every position is an offset into it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ini {

// Longest value a read returns: the profile functions' 8192-byte buffer less its terminating zero.
inline constexpr std::size_t kMaxValueLength = 8191;

struct Line {
    std::size_t start = 0;
    std::size_t contentEnd = 0; // first byte of the line end (CR LF, CR or LF), or the end of the text
    std::size_t end = 0;        // first byte after the line end
};

// The line that starts at `start`.
Line LineAt(std::string_view text, std::size_t start);

// Length of a UTF-8 byte order mark at the start of `text` (3 or 0); it belongs to no line.
std::size_t BomLength(std::string_view text);

// A run of lines: a header line (absent for the lines before the first header) and its body,
// which reaches up to the next header line or the end of the text.
struct Section {
    std::size_t headerStart = 0;
    std::size_t bodyStart = 0; // == headerStart when there is no header line
    std::size_t end = 0;
    bool hasHeader = false;
    std::string_view name; // trimmed, as spelled in the text
};

// The name of the section that `line` opens, when it is a header line.
std::optional<std::string_view> HeaderName(std::string_view text, const Line& line);

// The first header line starting at or after `from`, which must be a line start.
std::optional<Line> NextHeader(std::string_view text, std::size_t from);

// The lines before the first header: the section with the empty name.
Section Preamble(std::string_view text);

// The section whose header line is `header`, with its body.
Section SectionFrom(std::string_view text, const Line& header);

// The first section whose trimmed name equals the trimmed `name` (ASCII case folded).
// An empty name finds the lines before the first header.
std::optional<Section> FindSection(std::string_view text, std::string_view name);

// Byte helpers with the profile functions' notion of blanks and letter case.
bool IsNameBlank(char c);
bool IsValueBlank(char c);
std::string_view TrimName(std::string_view s);
bool NamesEqual(std::string_view a, std::string_view b); // both already trimmed
// The text up to its first NUL: the profile functions end a key name and a value there.
std::string_view CutAtNul(std::string_view s);
// A key name as the profile functions see it, in a line or from a caller: cut at NUL, then
// trimmed ("b\0c" is the key "b").
std::string_view KeyName(std::string_view raw);

// What a read gives for the raw text after `=`: cut at NUL, trimmed of SPACE, TAB and byte 26,
// one pair of enclosing quotes removed. Not yet cut to kMaxValueLength.
std::string_view ValueOf(std::string_view raw);

// The caller's default as a read gives it for an absent key: trailing SPACEs and one pair of
// enclosing quotes removed.
std::string_view DefaultOf(std::string_view raw);

// A CR LF, CR or LF inside a name, value or line is written as one SPACE, so that a write can
// never create lines of its own.
std::string OneLine(std::string_view s);
bool IsOneLine(std::string_view s);

// A key line of a section: its key (trimmed, as spelled) and the raw text after the first `=`.
struct KeyLine {
    Line line;
    std::string_view key;
    std::string_view rawValue;
    bool hasEquals = false;
};

// The first line of `key` that a read finds in the section (lines with `=` only).
std::optional<KeyLine> FindKeyForRead(std::string_view text, const Section& section, std::string_view key);

// Where a write of `key` goes in the section: `target` is the first line of the key, counting
// a line that is only the key without `=`; `readHit` is the line a read finds;
// `insertAt` follows the last non-blank line of the section (or its header).
struct WriteSite {
    std::optional<KeyLine> target;
    std::optional<KeyLine> readHit;
    std::size_t insertAt = 0;
    bool insertNeedsLineEnd = false; // the line before `insertAt` ends the text without a line end
};
WriteSite FindWriteSite(std::string_view text, const Section& section, std::string_view key);

} // namespace ini
