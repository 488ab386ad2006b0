// SPDX-License-Identifier: MIT
// What differs between two versions of a configuration file, line by line and grouped by
// section: keys changed, added, removed and moved, format lines by their position, other lines,
// sections added, removed and moved, and the byte order mark. Every byte that differs shows up
// in at least one change, so two texts with no change are equal byte for byte.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace config {

struct DocumentChange {
    enum class Kind {
        SectionAdded,
        SectionRemoved,
        SectionMoved, // same content, another place among the sections
        KeyChanged,
        KeyAdded,
        KeyRemoved,
        KeyMoved, // same line, another place in its section
        FormatChanged,
        FormatAdded,
        FormatRemoved,
        LineAdded, // a line that is no key: header, comment, blank, text without "="
        LineRemoved,
        LineEnd,       // such a line kept, its line end changed
        ByteOrderMark, // the UTF-8 byte order mark at the start came or went
    };
    Kind kind = Kind::LineAdded;
    // The section as spelled in the header line (the newer text's spelling when both have it);
    // empty with `hasHeader` false for the lines before the first header.
    std::string section;
    bool hasHeader = true;
    // Keys: the key as spelled (in the newer text; `keyBefore` in the older one, which may
    // differ in letter case). Format lines: the key ("Format_TXT").
    std::string key, keyBefore;
    // Format lines: position among the section's format lines, from 1 (in the newer text; in
    // the older one for a removed line).
    std::size_t formatNumber = 0;
    // Keys: the raw text after the first "="; format lines and other lines: the whole line.
    // Line ends are kept apart (CR LF, LF, CR or empty at the end of the text).
    std::string before, after;
    std::string beforeEnd, afterEnd;
};

// The changes that turn `before` into `after`, grouped by section: the sections of `after` in
// their order, then the sections only `before` has. Sections pair by name (any letter case),
// the n-th of a name with the n-th of that name. When `stop` is given and becomes true, the
// comparison ends early with an incomplete list, which the caller drops (a view closed while
// it compared).
std::vector<DocumentChange> DiffDocuments(std::string_view before, std::string_view after,
                                          const std::atomic<bool>* stop = nullptr);

// A byte text made visible, as pieces: `mark` pieces are UTF-8 symbols of the tool, the others
// are bytes of the document for the caller to decode. TAB shows as "⇥", blanks at the end as
// "·", a control byte (or, when `utf8`, a byte that is not part of a well-formed character)
// as "<xx>" in hexadecimal. A line end shows only when asked: CR as "\r", LF as "\n" (the
// symbols of the control characters are missing from common fonts), no end at all as "∅".
struct VisiblePiece {
    std::string bytes;
    bool mark = false;
};
std::vector<VisiblePiece> Visible(std::string_view text, bool utf8);
std::vector<VisiblePiece> VisibleLineEnd(std::string_view end);

} // namespace config
