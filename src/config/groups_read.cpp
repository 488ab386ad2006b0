// Listing the groups and loading one group into GroupData.
#include "config/group_section.h"
#include "config/groups.h"
#include "config/working_copy.h"
#include "support/ini_file.h"
#include "support/ini_scan.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool OnlyBlanks(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return IsBlank(c); });
}

std::string_view TrimBlankView(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The headers of the common sections, which are no groups (any letter case).
bool IsCommonHeader(std::string_view line) {
    using namespace std::string_view_literals;
    static constexpr std::string_view kCommon[] = {"[general]"sv, "[searchdata]"sv, "[thumbnails]"sv};
    for (std::string_view common : kCommon)
        if (ini::NamesEqual(line, common)) return true;
    return false;
}

// The end of the line holding `from`: its CR or LF, or the end of the text. Header lines are
// short, so this looks at 16 bytes per step inline rather than calling a search per line.
size_t LineEnd(std::string_view text, size_t from) {
    const char* p = text.data();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; from + 16 <= text.size(); from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (hits != 0) return from + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    }
#endif
    while (from < text.size() && p[from] != '\r' && p[from] != '\n')
        ++from;
    return from;
}

// Calls `take(line)` for each line of `text` whose first non-blank byte is "["; lines end at
// CR LF, CR or LF. Every byte, NUL included, belongs to a line, so no group is hidden behind a
// stray control byte. Only the brackets are searched for, so key lines cost no more than a scan.
template <class Take> void ForEachBracketLine(std::string_view text, Take take) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t bracket = text.find('[', pos);
        if (bracket == std::string_view::npos) return;
        size_t start = bracket;
        while (start > 0 && IsBlank(text[start - 1]))
            --start;
        const size_t end = LineEnd(text, bracket);
        if (start == 0 || text[start - 1] == '\r' || text[start - 1] == '\n')
            take(text.substr(start, end - start));
        pos = end;
    }
}

// The non-empty lines of the group section `name`, split exactly as the store splits them (at
// CR LF, CR or LF) and bounded by the same header lines. The store replaces every format line of
// that section with the rows loaded here, so reading any other span would drop lines that were
// never shown or write text of a neighbouring section into this one.
std::vector<std::string_view> SectionLines(std::string_view text, const ini::Section& section) {
    std::vector<std::string_view> lines;
    for (size_t pos = section.bodyStart; pos < section.end;) {
        const ini::Line line = ini::LineAt(text, pos);
        if (line.contentEnd > line.start)
            lines.push_back(text.substr(line.start, line.contentEnd - line.start));
        pos = line.end;
    }
    return lines;
}

// A default number as the group section holds it: none, the first ActiveX line, or a position.
struct DefaultMark {
    enum Kind { None, ActiveX, Number } kind = None;
    int32_t n = 0;
};

DefaultMark ReadDefaultMark(const SectionEdit& keys, std::string_view key) {
    const std::string value = keys.Read(key, "").value;
    if (value.empty()) return {};
    if (LowerText(value) == "activex") return {DefaultMark::ActiveX, 0};
    return {DefaultMark::Number, TextToIntOrZero(value)};
}

// ActiveX lines do not count in a numbered default: one at or before the named line moves the
// mark down past it; the ActiveX mark names the first of them.
void AccountForActiveX(DefaultMark& mark, int32_t i) {
    if (mark.kind == DefaultMark::Number && i <= mark.n) ++mark.n;
    if (mark.kind == DefaultMark::ActiveX) mark = {DefaultMark::Number, i};
}

bool Names(const DefaultMark& mark, int32_t i) {
    return mark.kind == DefaultMark::Number && mark.n == i;
}

bool IsFormatLine(std::string_view line) {
    return line.size() > 7 && line.front() != ';' && LowerText(line.substr(0, 7)) == "format_";
}

int ThumbTypeIndex(std::string_view value) {
    const std::string lower = LowerText(value);
    if (lower == "image") return 1;
    if (lower == "html") return 2;
    if (lower == "txt") return 3;
    return 0;
}

// The Extensions key's items joined by "|": a trailing "|" ends the list without an empty item.
std::string ExtensionsText(std::string_view value) {
    if (!value.empty() && value.back() == '|') value.remove_suffix(1);
    return std::string(value);
}

// A byte of a name as UpperText gives it (the list test checks the two against each other).
constexpr unsigned char UpperByte(unsigned char b) {
    return (b >= 'a' && b <= 'z') || b >= 0xE0 ? static_cast<unsigned char>(b - 32) : b;
}

// The upper-case names of the list, one after another in one buffer, in file order: the text is
// read once, front to back, and the sort and the entries then work on this compact copy rather
// than on names spread over the whole file.
struct NameStore {
    struct Ref {
        size_t start = 0, size = 0;
        size_t bar = 0; // length of the part before the first "|"
    };
    std::string bytes;
    std::vector<Ref> refs;

    void Add(std::string_view name) {
        Ref ref{bytes.size(), name.size(), name.size()};
        bytes.append(name);
        char* const upper = bytes.data() + ref.start;
        for (size_t i = 0; i < name.size(); ++i) {
            if (name[i] == '|' && ref.bar == name.size()) ref.bar = i;
            upper[i] = static_cast<char>(UpperByte(static_cast<unsigned char>(name[i])));
        }
        refs.push_back(ref);
    }
    std::string_view Name(size_t i) const {
        return std::string_view(bytes).substr(refs[i].start, refs[i].size);
    }
};

// A sort key of a name: the first eight bytes of its upper-case form, big-endian and padded
// with zeros, whose order agrees with the order of the names wherever the keys differ; and its
// position in the file.
struct SortKey {
    uint64_t prefix = 0;
    uint32_t index = 0;
};

// `name` is in upper case already.
uint64_t PrefixOf(std::string_view name) {
    uint64_t prefix = 0;
    const size_t n = std::min<size_t>(name.size(), 8);
    for (size_t i = 0; i < n; ++i)
        prefix = (prefix << 8) | static_cast<unsigned char>(name[i]);
    return prefix << (8 * (8 - n));
}

// Orders `keys` (given in file order) by upper-case name, equal names in file order. A stable
// radix sort on the prefixes does it in a few linear passes, skipping a byte that all keys
// share; only keys with equal prefixes are then compared by name.
void SortByName(std::vector<SortKey>& keys, const NameStore& names) {
    // One pass counts every byte position; a list already in order (as a hand-kept file often
    // is) needs no pass at all.
    const auto inOrder = [](const SortKey& a, const SortKey& b) { return a.prefix < b.prefix; };
    if (!std::is_sorted(keys.begin(), keys.end(), inOrder)) {
        static constexpr int kBytes = 8;
        std::array<std::array<uint32_t, 256>, kBytes> start{};
        for (const SortKey& k : keys)
            for (int d = 0; d < kBytes; ++d)
                ++start[d][(k.prefix >> (8 * d)) & 0xFF];
        std::vector<SortKey> buffer(keys.size());
        for (int d = 0; d < kBytes; ++d) {
            std::array<uint32_t, 256>& at = start[d];
            if (at[(keys.front().prefix >> (8 * d)) & 0xFF] == keys.size()) continue;
            uint32_t sum = 0;
            for (uint32_t& n : at)
                sum += std::exchange(n, sum);
            for (const SortKey& k : keys)
                buffer[at[(k.prefix >> (8 * d)) & 0xFF]++] = k;
            keys.swap(buffer);
        }
    }
    for (size_t i = 0; i < keys.size();) {
        size_t j = i + 1;
        while (j < keys.size() && keys[j].prefix == keys[i].prefix)
            ++j;
        if (j - i > 1)
            std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(i),
                             keys.begin() + static_cast<std::ptrdiff_t>(j),
                             [&](const SortKey& a, const SortKey& b) {
                                 return names.Name(a.index) < names.Name(b.index); // unsigned bytes
                             });
        i = j;
    }
}

} // namespace

std::vector<GroupEntry> ReadExts(std::string_view text) {
    NameStore names;
    ForEachBracketLine(text, [&](std::string_view raw) {
        const std::string_view line = TrimBlankView(raw);
        if (IsCommonHeader(line)) return;
        // The last byte is taken to be the closing bracket without looking.
        const std::string_view name = line.size() > 2 ? line.substr(1, line.size() - 2) : "";
        if (OnlyBlanks(name)) return;
        names.Add(name);
    });
    std::vector<SortKey> order(names.refs.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = {PrefixOf(names.Name(i)), i};
    if (!order.empty()) SortByName(order, names);
    std::vector<GroupEntry> entries(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const NameStore::Ref& ref = names.refs[order[i].index];
        GroupEntry& entry = entries[i];
        entry.Name.assign(names.bytes, ref.start, ref.size);
        entry.IconName.reserve(2 + ref.bar);
        entry.IconName.append("*.", 2).append(names.bytes, ref.start, ref.bar);
    }
    return entries;
}

std::vector<GroupEntry> ReadExts(const std::string& path) {
    const ini::RawFile file = ini::ReadRawFile(path);
    return ReadExts(file.View());
}

FillResult FillData(const std::string& path, std::string_view name, const GroupData& previous) {
    FillResult result{false, previous};
    GroupData& g = result.Data;
    g.Pattern.clear();
    const ini::RawFile file = ini::ReadRawFile(path);
    const std::string_view text = file.View();
    const std::optional<ini::Section> section = FindGroupSection(text, name);
    if (!section) return result;
    const std::vector<std::string_view> lines = SectionLines(text, *section);
    if (lines.empty()) return result;

    g.FS.clear();
    // The keys are read from the section's own bytes: it is the first section of the name and
    // holds no other header line, so its bytes alone give what the whole text gives.
    const SectionEdit keys(text.substr(section->headerStart, section->end - section->headerStart), name);
    const std::string extensions = keys.Read("Extensions", "").value;
    g.Ext = ExtFieldText(TrimBlanks(extensions).empty() ? std::string(name) : ExtensionsText(extensions));
    if (std::string pattern = keys.Read("StartFile", "").value; !pattern.empty())
        g.Pattern.push_back(pattern);
    g.HS = TextToIntOrZero(keys.Read("HeaderSize", "1024").value);
    g.Res = TextToIntOrZero(keys.Read("Resolution", "100").value);
    g.PCount = keys.Read("PageCount", "").value;
    g.DTE = TextIsTrue(keys.Read("DisableThumbnails", "0").value);
    g.DFTE = TextIsTrue(keys.Read("DisableFullTextSearch", "0").value);
    g.DVE = TextIsTrue(keys.Read("DisableViewer", "0").value);
    g.DWE = TextToIntOrZero(keys.Read("Width", "0").value);
    g.DHE = TextToIntOrZero(keys.Read("Height", "0").value);
    g.PTT = ThumbTypeIndex(keys.Read("PreferredThumbnailType", "default").value);
    DefaultMark v = ReadDefaultMark(keys, "Default");
    DefaultMark t = ReadDefaultMark(keys, "DefaultForThumbnail");
    const int32_t fit = TextToIntOrZero(keys.Read("Fitpage", "0").value);
    g.FT = fit >= 0 && fit <= 3 ? fit : -1;

    int32_t i = 0;
    for (std::string_view line : lines) {
        if (!IsFormatLine(line)) continue;
        const size_t equals = line.find('=');
        const std::string_view type =
            equals == std::string_view::npos ? std::string_view() : line.substr(7, equals - 7);
        if (type == "ACTIVEX") {
            AccountForActiveX(v, i);
            AccountForActiveX(t, i);
        }
        std::string value(equals == std::string_view::npos ? line : line.substr(equals + 1));
        FormatLineRow row;
        row.Format = UpperText(type);
        row.App = CutToken(value, '\t');
        row.Params = CutToken(value, '\t');
        row.Desc = CutToken(value, '\t');
        if (Names(v, i)) row.Def = "True";
        if (Names(t, i)) row.DefThumb = "True";
        g.FS.push_back(std::move(row));
        ++i;
    }
    result.Loaded = true;
    return result;
}
