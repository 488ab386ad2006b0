// SPDX-License-Identifier: MIT
#include "config/document_diff.h"

#include "support/ini_scan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace config {
namespace {

using Kind = DocumentChange::Kind;

// Asked every few thousand steps of a long loop, so a stop is seen within milliseconds.
bool Stopped(const std::atomic<bool>* stop, std::size_t step = 0) {
    // A call without `step` always looks at the flag; inside loops the flag is read only when
    // `step` is a multiple of 4096. A relaxed load is enough because only the flag's value is
    // needed, not any data published with it.
    return stop && (step & 4095) == 0 && stop->load(std::memory_order_relaxed);
}

// One section as a view into the compared text, so the text must outlive it. The entry for the
// lines before the first header has an empty name and `hasHeader` false.
struct SectionText {
    std::string_view name;
    bool hasHeader = false;
    std::string_view bytes; // header line and body
};

// Folds only ASCII A-Z. Other bytes stay as they are, so names that differ in the case of
// non-ASCII letters do not pair.
std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Element 0 is always the preamble, even when it is empty. DiffDocuments relies on this when it
// pairs index 0 with index 0 unconditionally.
std::vector<SectionText> SplitSections(std::string_view text) {
    std::vector<SectionText> sections;
    const ini::Section preamble = ini::Preamble(text);
    sections.push_back({{}, false, text.substr(preamble.bodyStart, preamble.end - preamble.bodyStart)});
    std::size_t from = preamble.end;
    while (const std::optional<ini::Line> header = ini::NextHeader(text, from)) {
        const ini::Section s = ini::SectionFrom(text, *header);
        sections.push_back({s.name, true, text.substr(s.headerStart, s.end - s.headerStart)});
        // Stops on a header that makes no progress instead of looping forever.
        if (s.end <= from) break; // never loops on a header that makes no progress
        from = s.end;
    }
    return sections;
}

// One step of an edit script: keep a line of `a`, drop a line of `a`, or insert a line of `b`.
enum class Op : std::uint8_t { Same, Removed, Added };

// The shortest edit script from `a` to `b`, or nothing when it would cost more than `work`
// steps: a huge section rewritten throughout is then shown as removed and added whole, so the
// view never stalls on it.
std::optional<std::vector<Op>> ShortestEdit(const std::vector<std::uint32_t>& a,
                                            const std::vector<std::uint32_t>& b, std::size_t work) {
    // Myers' greedy search: round d finds, for each diagonal k = x - y, the furthest x reachable
    // with d edits. `limit` caps the rounds at work/(n+m+1), at least 64 and at most n+m. For
    // example, with n+m = 100,000 and work 20,000,000 it allows 199 edits, while with n+m = 1,000
    // the cap of n+m allows every script.
    const long n = static_cast<long>(a.size());
    const long m = static_cast<long>(b.size());
    const long max = n + m;
    const long limit = std::min<long>(max, std::max<long>(64, static_cast<long>(work / (max + 1))));
    // at(k) stores at k+max+1, so k-1 and k+1 for every k in -max..max stay inside the 2*max+3
    // slots.
    std::vector<long> v(static_cast<std::size_t>(2 * max + 3), 0);
    auto at = [&](long k) -> long& { return v[static_cast<std::size_t>(k + max + 1)]; };
    std::vector<std::vector<long>> trace;
    for (long d = 0; d <= limit; ++d) {
        // Snapshot of the furthest x per diagonal before round d, covering k = -d-1 .. d+1 (slot 0
        // is k = -d-1). The backtrack reads it with get(j) = w[j+e+1].
        trace.emplace_back(v.begin() + (max - d), v.begin() + (max + d + 3));
        for (long k = -d; k <= d; k += 2) {
            // At k = -d the step can only come down from k+1, and at k = d only right from k-1.
            // Otherwise it takes the neighbour that got further. Down keeps x and means an
            // insertion from `b`; right means a deletion from `a`.
            long x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            long y = x - k;
            // Follows the run of equal ids along the diagonal at no cost.
            while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) {
                ++x;
                ++y;
            }
            at(k) = x;
            // Only reaching the corner (n, m) ends the search. It then has the fewest edits, d.
            if (x < n || y < m) continue;
            std::vector<Op> ops;
            long px = n, py = m;
            // Walks back from (n, m). For each round e it recomputes from the snapshot which
            // diagonal the step came from, emits the equal run as Same, then one Added (x
            // unchanged) or Removed.
            for (long e = d; e >= 0; --e) {
                const std::vector<long>& w = trace[static_cast<std::size_t>(e)];
                auto get = [&](long j) { return w[static_cast<std::size_t>(j + e + 1)]; };
                const long kk = px - py;
                const long prevK = (kk == -e || (kk != e && get(kk - 1) < get(kk + 1))) ? kk + 1 : kk - 1;
                const long prevX = get(prevK);
                const long prevY = prevX - prevK;
                for (; px > prevX && py > prevY; --px, --py)
                    ops.push_back(Op::Same);
                // Round 0 has no edit step, only the leading equal run.
                if (e > 0) ops.push_back(px == prevX ? Op::Added : Op::Removed);
                px = prevX;
                py = prevY;
            }
            // The walk collects operations from the end backwards.
            std::reverse(ops.begin(), ops.end());
            return ops;
        }
    }
    // The limit was reached before the corner: the caller then reports the middle as wholly
    // removed and added.
    return std::nullopt;
}

// Edit script with the common head and tail taken off first (the usual case: a few lines
// changed in a long section), falling back to "all removed, all added" in between.
std::vector<Op> EditScript(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Common head and tail are matched first. The tail is bounded by what remains after the head,
    // so the two never overlap. For example, a = [1,2,3,4] and b = [1,5,4] leave head 1, tail 1,
    // and the middle [2,3] against [5].
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::vector<std::uint32_t> midA(a.begin() + static_cast<long>(head),
                                          a.end() - static_cast<long>(tail));
    const std::vector<std::uint32_t> midB(b.begin() + static_cast<long>(head),
                                          b.end() - static_cast<long>(tail));
    std::vector<Op> ops(head, Op::Same);
    // The work budget bounds the search, so a huge middle costs at most about this many steps
    // before the fallback.
    if (auto mid = ShortestEdit(midA, midB, 20'000'000)) {
        ops.insert(ops.end(), mid->begin(), mid->end());
    } else {
        // The fallback is still a valid script: exactly midA.size() removals and midB.size()
        // insertions.
        ops.insert(ops.end(), midA.size(), Op::Removed);
        ops.insert(ops.end(), midB.size(), Op::Added);
    }
    ops.insert(ops.end(), tail, Op::Same);
    return ops;
}

enum class LineKind { Other, Key, Format };

// `content` excludes the line end and `end` holds it; both are views into the section's bytes.
struct LineInfo {
    std::string_view content, end;
    LineKind kind = LineKind::Other;
    std::string_view key, value;
    std::string folded;           // keys: the key in lower case, for pairing
    std::size_t formatNumber = 0; // format lines: position from 1
};

// The prefix is matched untrimmed, so a line with leading blanks is not a format line. At least
// one byte must follow "format_".
bool IsFormatLine(std::string_view line) {
    return line.size() > 7 && line.front() != ';' && Folded(line.substr(0, 7)) == "format_";
}

// The first line of a section with a header is the header and stays Other. A format line without
// "=" keeps the whole line as its key and has an empty value.
std::vector<LineInfo> SplitLines(std::string_view bytes, bool hasHeader) {
    std::vector<LineInfo> lines;
    std::size_t formats = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const ini::Line line = ini::LineAt(bytes, at);
        LineInfo info;
        info.content = bytes.substr(line.start, line.contentEnd - line.start);
        info.end = bytes.substr(line.contentEnd, line.end - line.contentEnd);
        const std::size_t equals = info.content.find('=');
        const bool header = hasHeader && lines.empty();
        if (!header && IsFormatLine(info.content)) {
            info.kind = LineKind::Format;
            info.key = info.content.substr(0, equals);
            info.value =
                equals == std::string_view::npos ? std::string_view() : info.content.substr(equals + 1);
            info.formatNumber = ++formats;
        } else if (!header && equals != std::string_view::npos) {
            // Key lines need "=" and a trimmed key that is not empty and does not start with ';'.
            // Anything else, including comments, stays Other.
            const std::string_view key = ini::TrimName(info.content.substr(0, equals));
            if (!key.empty() && key.front() != ';') {
                info.kind = LineKind::Key;
                info.key = key;
                info.value = info.content.substr(equals + 1);
                info.folded = Folded(key);
            }
        }
        lines.push_back(std::move(info));
        // Guards against a line that does not advance.
        if (line.end <= at) break;
        at = line.end;
    }
    return lines;
}

// The change takes its key and format number from the newer line when there is one. For keys,
// before/after hold only the text after "="; for other lines they hold the whole line.
DocumentChange LineChange(Kind kind, const SectionText& where, const LineInfo* before,
                          const LineInfo* after) {
    DocumentChange c;
    c.kind = kind;
    c.section = std::string(where.name);
    c.hasHeader = where.hasHeader;
    const LineInfo& any = after ? *after : *before;
    const bool whole = any.kind != LineKind::Key;
    c.key = any.kind == LineKind::Other ? std::string() : std::string(any.key);
    if (before && before->kind == LineKind::Key) c.keyBefore = std::string(before->key);
    c.formatNumber = any.formatNumber;
    if (before) {
        c.before = std::string(whole ? before->content : before->value);
        c.beforeEnd = std::string(before->end);
    }
    if (after) {
        c.after = std::string(whole ? after->content : after->value);
        c.afterEnd = std::string(after->end);
    }
    return c;
}

void DiffSection(const SectionText& older, const SectionText& newer, std::vector<DocumentChange>& out,
                 const std::atomic<bool>* stop) {
    const std::vector<LineInfo> a = SplitLines(older.bytes, older.hasHeader);
    const std::vector<LineInfo> b = SplitLines(newer.bytes, newer.hasHeader);
    if (Stopped(stop)) return;
    // Lines compare with their line ends, so a changed line end is a changed line.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    auto idsOf = [&](const std::vector<LineInfo>& lines) {
        std::vector<std::uint32_t> result;
        result.reserve(lines.size());
        for (const LineInfo& l : lines) {
            const std::string_view whole(l.content.data(), l.content.size() + l.end.size());
            // emplace keeps an existing id, and a new line gets the next free number.
            result.push_back(ids.emplace(whole, static_cast<std::uint32_t>(ids.size())).first->second);
        }
        return result;
    };
    const std::vector<Op> ops = EditScript(idsOf(a), idsOf(b));
    if (Stopped(stop)) return;

    // Pairs: a removed and an added line of the same key anywhere in the section (the n-th
    // with the n-th); format lines within one run of changes, in order, by their position.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> partnerOfAdded(b.size(), kNone), partnerOfRemoved(a.size(), kNone);
    std::unordered_map<std::string, std::vector<std::size_t>> removedKeys;
    std::unordered_map<std::string, std::size_t> takenKeys;
    {
        std::size_t i = 0, j = 0;
        for (Op op : ops) {
            if (Stopped(stop, i + j)) return;
            // First pass: every removed key line of the whole section, grouped by folded key in
            // order, so a key may pair across runs and count as moved.
            if (op == Op::Removed && a[i].kind == LineKind::Key) removedKeys[a[i].folded].push_back(i);
            if (op != Op::Added) ++i;
            if (op != Op::Removed) ++j;
        }
    }
    {
        std::size_t i = 0, j = 0;
        // Within one run of changes: format lines in order, other lines of the same content
        // (only their line end changed).
        std::vector<std::size_t> runFormatsRemoved;
        std::size_t runFormatsPaired = 0;
        std::unordered_map<std::string_view, std::vector<std::size_t>> runOthersRemoved;
        std::unordered_map<std::string_view, std::size_t> runOthersPaired;
        for (Op op : ops) {
            if (Stopped(stop, i + j)) return;
            // A kept line ends a run of changes, so format and other-line pairing starts over.
            if (op == Op::Same) {
                runFormatsRemoved.clear();
                runFormatsPaired = 0;
                runOthersRemoved.clear();
                runOthersPaired.clear();
                ++i;
                ++j;
                continue;
            }
            if (op == Op::Removed) {
                if (a[i].kind == LineKind::Format) runFormatsRemoved.push_back(i);
                if (a[i].kind == LineKind::Other) runOthersRemoved[a[i].content].push_back(i);
                ++i;
                continue;
            }
            const LineInfo& added = b[j];
            // The n-th added line of a key pairs with the n-th removed line of that key, counted
            // by `takenKeys`. For example, removed "Width=1" and added "width=2" give KeyChanged
            // with `keyBefore` "Width".
            if (added.kind == LineKind::Key) {
                auto found = removedKeys.find(added.folded);
                if (found != removedKeys.end()) {
                    std::size_t& next = takenKeys[added.folded];
                    if (next < found->second.size()) {
                        partnerOfAdded[j] = found->second[next];
                        partnerOfRemoved[found->second[next]] = j;
                        ++next;
                    }
                }
            } else if (added.kind == LineKind::Format && runFormatsPaired < runFormatsRemoved.size()) {
                const std::size_t partner = runFormatsRemoved[runFormatsPaired++];
                partnerOfAdded[j] = partner;
                partnerOfRemoved[partner] = j;
            } else if (added.kind == LineKind::Other) {
                auto found = runOthersRemoved.find(added.content);
                if (found != runOthersRemoved.end()) {
                    std::size_t& next = runOthersPaired[added.content];
                    if (next < found->second.size()) {
                        partnerOfAdded[j] = found->second[next];
                        partnerOfRemoved[found->second[next]] = j;
                        ++next;
                    }
                }
            }
            ++j;
        }
    }

    // Third pass reports in the newer text's order. A paired removed line is skipped here and
    // reported once, at its added partner.
    std::size_t i = 0, j = 0;
    for (Op op : ops) {
        if (Stopped(stop, i + j)) return;
        if (op == Op::Same) {
            ++i;
            ++j;
        } else if (op == Op::Removed) {
            const LineInfo& l = a[i];
            if (partnerOfRemoved[i] == kNone)
                out.push_back(LineChange(l.kind == LineKind::Key      ? Kind::KeyRemoved
                                         : l.kind == LineKind::Format ? Kind::FormatRemoved
                                                                      : Kind::LineRemoved,
                                         newer, &l, nullptr));
            ++i;
        } else {
            const LineInfo& l = b[j];
            const std::size_t partner = partnerOfAdded[j];
            if (partner == kNone) {
                out.push_back(LineChange(l.kind == LineKind::Key      ? Kind::KeyAdded
                                         : l.kind == LineKind::Format ? Kind::FormatAdded
                                                                      : Kind::LineAdded,
                                         newer, nullptr, &l));
            } else {
                const LineInfo& p = a[partner];
                // A paired key line identical with its end is a move. Any difference in value, key
                // case or line end makes it a change.
                const bool same = p.content == l.content && p.end == l.end;
                const Kind kind = l.kind == LineKind::Format  ? Kind::FormatChanged
                                  : l.kind == LineKind::Other ? Kind::LineEnd
                                  : same                      ? Kind::KeyMoved
                                                              : Kind::KeyChanged;
                out.push_back(LineChange(kind, newer, &p, &l));
            }
            ++j;
        }
    }
}

// Section-level changes carry only kind, name and `hasHeader`. Line details come from DiffSection.
DocumentChange SectionChange(Kind kind, const SectionText& s) {
    DocumentChange c;
    c.kind = kind;
    c.section = std::string(s.name);
    c.hasHeader = s.hasHeader;
    return c;
}

// Length of the well-formed UTF-8 character at the start of `s`, 0 when there is none.
std::size_t Utf8Length(std::string_view s) {
    // `s` must not be empty, since byte 0 is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The narrowed second-byte ranges reject overlong forms, surrogates and values above U+10FFFF.
    // For example, ED A0 80 gives 0 because A0 exceeds 9F.
    unsigned low = 0x80, high = 0xBF; // allowed range of the second byte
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
    // A sequence cut off by the end of `s` counts as malformed.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// Adjacent pieces of the same kind merge, so marked and unmarked pieces alternate.
void Append(std::vector<VisiblePiece>& pieces, std::string_view bytes, bool mark) {
    if (!pieces.empty() && pieces.back().mark == mark)
        pieces.back().bytes.append(bytes);
    else
        pieces.push_back({std::string(bytes), mark});
}

// Lower-case hex in angle brackets: byte 0x1B becomes "<1b>".
void AppendHex(std::vector<VisiblePiece>& pieces, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char hex[] = {'<', kHex[c >> 4], kHex[c & 15], '>'};
    Append(pieces, std::string_view(hex, 4), true);
}

} // namespace

std::vector<DocumentChange> DiffDocuments(std::string_view before, std::string_view after,
                                          const std::atomic<bool>* stop) {
    std::vector<DocumentChange> out;
    // A change of the byte order mark is reported once, with no section.
    const std::size_t bomBefore = ini::BomLength(before), bomAfter = ini::BomLength(after);
    if (bomBefore != bomAfter) {
        DocumentChange c;
        c.kind = Kind::ByteOrderMark;
        c.hasHeader = false;
        c.before = std::string(before.substr(0, bomBefore));
        c.after = std::string(after.substr(0, bomAfter));
        out.push_back(std::move(c));
    }
    const std::vector<SectionText> a = SplitSections(before), b = SplitSections(after);

    // The n-th section of a name pairs with the n-th of that name; the lines before the first
    // header pair with each other.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The preambles always pair with each other, whatever they hold.
    std::vector<std::size_t> partnerOfB(b.size(), kNone), partnerOfA(a.size(), kNone);
    partnerOfB[0] = 0;
    partnerOfA[0] = 0;
    std::unordered_map<std::string, std::vector<std::size_t>> byName;
    // Sections of each folded name, in file order. If `a` has two [Foo] and `b` has three [foo],
    // the third in `b` is SectionAdded.
    for (std::size_t i = 1; i < a.size(); ++i)
        byName[Folded(a[i].name)].push_back(i);
    std::unordered_map<std::string, std::size_t> taken;
    for (std::size_t j = 1; j < b.size(); ++j) {
        const std::string name = Folded(b[j].name);
        auto found = byName.find(name);
        if (found == byName.end()) continue;
        std::size_t& next = taken[name];
        if (next < found->second.size()) {
            partnerOfB[j] = found->second[next];
            partnerOfA[found->second[next]] = j;
            ++next;
        }
    }

    // Sections both texts have, in the order of each; those off their common order moved.
    std::vector<std::uint32_t> orderA, orderB;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (partnerOfA[i] != kNone) orderA.push_back(static_cast<std::uint32_t>(i));
    for (std::size_t j = 0; j < b.size(); ++j)
        if (partnerOfB[j] != kNone) orderB.push_back(static_cast<std::uint32_t>(partnerOfB[j]));
    std::vector<bool> moved(b.size(), false);
    if (orderA != orderB) {
        const std::vector<Op> ops = EditScript(orderA, orderB);
        std::size_t j = 0;
        for (Op op : ops) {
            // Removed steps skip no position of orderB, so `j` advances only on kept and added
            // steps.
            if (op == Op::Removed) continue;
            if (op == Op::Added) moved[partnerOfA[orderB[j]]] = true;
            ++j;
        }
    }

    for (std::size_t j = 0; j < b.size(); ++j) {
        if (partnerOfB[j] == kNone) {
            out.push_back(SectionChange(Kind::SectionAdded, b[j]));
            continue;
        }
        if (moved[j]) out.push_back(SectionChange(Kind::SectionMoved, b[j]));
        const SectionText& older = a[partnerOfB[j]];
        // Identical bytes need no line diff, so an unchanged moved section yields only
        // SectionMoved.
        if (older.bytes != b[j].bytes) DiffSection(older, b[j], out, stop);
        // After a stop the list is incomplete, which the caller drops.
        if (Stopped(stop)) return out;
    }
    // Starts at 1 because the preamble is always paired.
    for (std::size_t i = 1; i < a.size(); ++i)
        if (partnerOfA[i] == kNone) out.push_back(SectionChange(Kind::SectionRemoved, a[i]));
    return out;
}

std::vector<VisiblePiece> Visible(std::string_view text, bool utf8) {
    std::vector<VisiblePiece> pieces;
    // `trailing` is the start of the final run of blanks and tabs; only spaces inside that run
    // show as "·". For example, "a b \t" yields {"a b", unmarked} and {"·⇥", marked}.
    std::size_t trailing = text.size();
    while (trailing > 0 && (text[trailing - 1] == ' ' || text[trailing - 1] == '\t'))
        --trailing;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            Append(pieces, "⇥", true);
        } else if (c == ' ' && i >= trailing) {
            Append(pieces, "·", true);
        } else if (c < 0x20 || c == 0x7F) {
            AppendHex(pieces, c);
        } else if (c >= 0x80 && utf8) {
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                AppendHex(pieces, c);
            } else {
                Append(pieces, text.substr(i, length), false);
                i += length;
                continue;
            }
        } else {
            Append(pieces, text.substr(i, 1), false);
        }
        ++i;
    }
    return pieces;
}

std::vector<VisiblePiece> VisibleLineEnd(std::string_view end) {
    std::string marks;
    // Any byte other than CR shows as "\n", so "\r\n" becomes the marks "\r\n" and an empty end
    // becomes "∅".
    for (char c : end)
        marks += c == '\r' ? "\\r" : "\\n";
    if (marks.empty()) marks = "∅";
    return {{marks, true}};
}

} // namespace config
