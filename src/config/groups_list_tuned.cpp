// SPDX-License-Identifier: MIT
// The group list, tuned: one pass over the text that finds every header line 64 bytes per step,
// copies the upper-cased names into one buffer 16 bytes per step, and sorts them by a radix sort
// of packed 8-byte prefixes. It gives exactly what the plain pass (groups_list.cpp) gives; the
// unit tests and the config fuzzer compare the two.
//
// Why it is kept (bench_config BM_OpeningOneRead against BM_OpeningPlain, --benchmark_min_time=0.2,
// generated files, CPU time, on a 2-core machine under load; the plain opening reads the file
// twice, as the window did before the one-read entry point):
//   10,000 groups (3.4 MB; one read 0.45-1.07 ms):  plain 5.0-5.3 ms, 10-15x one read;
//                                                   tuned 0.88 ms, 2.5-2.6x    (budget: 5x)
//   1,000 groups (336 KB; one read 0.011-0.019 ms): plain 0.42 ms, 33-36x;  tuned 0.07 ms, 6x
#include "config/groups.h"
#include "support/ini_scan.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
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

// The headers of the common sections, which are no groups (any letter case).
bool IsCommonHeader(std::string_view line) {
    using namespace std::string_view_literals;
    if (line.size() != 9 && line.size() != 12) return false;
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

// The bracket at `bracket` opens a line when only blanks stand between it and the line start.
bool OpensLine(std::string_view text, size_t bracket) {
    size_t start = bracket;
    while (start > 0 && IsBlank(text[start - 1]))
        --start;
    return start == 0 || text[start - 1] == '\r' || text[start - 1] == '\n';
}

// Calls `take(bracket, end)` for each line of `text` whose first non-blank byte is "[", with
// the positions of that bracket and of the line's end; lines end at CR LF, CR or LF. Every byte,
// NUL included, belongs to a line, so no group is hidden behind a stray control byte. The text
// is searched for brackets 64 bytes per step with no call per hit, so the many lines that hold
// no bracket, and the brackets inside other lines, cost no more than the one pass.
template <class Take> void ForEachBracketLine(std::string_view text, Take take) {
    const char* const p = text.data();
    const size_t n = text.size();
    size_t block = 0;
    const auto visit = [&](size_t bracket) {
        if (OpensLine(text, bracket)) take(bracket, LineEnd(text, bracket));
    };
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('[');
    for (; block + 64 <= n; block += 64) {
        const auto at = [&](size_t offset) {
            return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + block + offset)),
                                  open);
        };
        const __m128i a = at(0), b = at(16), c = at(32), d = at(48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) continue;
        uint64_t hits = static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
                        static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
                        static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(c))) << 32 |
                        static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 48;
        for (; hits != 0; hits &= hits - 1)
            visit(block + static_cast<size_t>(__builtin_ctzll(hits)));
    }
#endif
    for (; block < n; ++block)
        if (p[block] == '[') visit(block);
}

// An ASCII byte as UpperText gives it. A name with any byte above 0x7F is upper-cased by
// UpperText itself, which knows the code page's letters and keeps UTF-8 characters whole (the
// list test checks the two passes against each other).
constexpr unsigned char UpperByte(unsigned char b) {
    return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 32) : b;
}

#if defined(__SSE2__)
// UpperByte on 16 bytes at once.
__m128i UpperBytes(__m128i v) {
    // Adding 0x80 - 'a' moves 'a'..'z' to the 26 lowest signed values.
    const __m128i moved = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - 'a')));
    const __m128i letter = _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(0x80 + 26)));
    return _mm_sub_epi8(v, _mm_and_si128(letter, _mm_set1_epi8(32)));
}
#endif

// The upper-case names of the list, one after another in one buffer, in file order, each behind
// "*." so that the buffer also holds every icon name, with their sort keys: the text is read
// once, front to back, and the sort and the entries then work on this compact copy rather than
// on names spread over the whole file. The list's entries view this buffer.
class NameStore {
public:
    struct Ref {
        size_t start = 0, size = 0; // of the name; its icon name starts two bytes before
        size_t bar = 0;             // length of the part before the first "|"
    };
    std::vector<Ref> refs;
    // In file order, the sort key of each name: the first eight bytes of its upper-case form,
    // big-endian and padded with zeros, whose order agrees with the order of the names wherever
    // the keys differ.
    std::vector<uint64_t> prefixes;

    // Room for about `count` names without regrowing the lists.
    void Expect(size_t count) {
        refs.reserve(count);
        prefixes.reserve(count);
    }

    // Adds `name`, which lies inside a text that ends at `limit`.
    void Add(std::string_view name, const char* limit) {
        // The copy writes 16 bytes at a time, so the buffer keeps 16 spare.
        Reserve(2 + name.size() + 16);
        std::memcpy(bytes_.get() + used_, "*.", 2);
        used_ += 2;
        char* const to = bytes_.get() + used_;
        const char* const from = name.data();
        size_t bar = name.size();
        size_t i = 0;
        uint64_t prefix = 0;
        bool leads = false; // a byte above 0x7F, a letter of the code page or part of a UTF-8 character
#if defined(__SSE2__)
        uint64_t head = 0; // the first eight upper-case bytes, the first in the lowest byte
        for (; i < name.size() && limit - (from + i) >= 16; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i upper = UpperBytes(v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), upper);
            if (i == 0) head = static_cast<uint64_t>(_mm_cvtsi128_si64(upper));
            unsigned highs = static_cast<unsigned>(_mm_movemask_epi8(v)); // the bytes above 0x7F
            if (name.size() - i < 16) highs &= (1u << (name.size() - i)) - 1;
            leads = leads || highs != 0;
            if (bar != name.size()) continue;
            unsigned bars = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('|'))));
            if (name.size() - i < 16) bars &= (1u << (name.size() - i)) - 1;
            if (bars != 0) bar = i + static_cast<size_t>(__builtin_ctz(bars));
        }
        // Taken from the register: reading the bytes back from the buffer would wait for the
        // wide store to land.
        if (i > 0)
            prefix =
                __builtin_bswap64(name.size() < 8 ? head & ((uint64_t{1} << (8 * name.size())) - 1) : head);
#else
        (void)limit;
#endif
        const bool keyed = i > 0;
        for (; i < name.size(); ++i) {
            if (from[i] == '|' && bar == name.size()) bar = i;
            leads = leads || static_cast<unsigned char>(from[i]) >= 0x80;
            to[i] = static_cast<char>(UpperByte(static_cast<unsigned char>(from[i])));
        }
        // A name with bytes above 0x7F is upper-cased as UpperText upper-cases it.
        if (leads) std::memcpy(to, UpperText(name).data(), name.size());
        if (!keyed || leads) {
            prefix = 0;
            for (size_t k = 0; k < 8; ++k)
                prefix = prefix << 8 | (k < name.size() ? static_cast<unsigned char>(to[k]) : 0u);
        }
        prefixes.push_back(prefix);
        refs.push_back({used_, name.size(), bar});
        used_ += name.size();
    }
    const char* Bytes(const Ref& ref) const {
        return bytes_.get() + ref.start;
    }
    std::string_view Name(size_t i) const {
        return {Bytes(refs[i]), refs[i].size};
    }
    // The buffer, for the list whose entries view it.
    std::unique_ptr<char[]> Release() {
        used_ = capacity_ = 0;
        return std::move(bytes_);
    }

private:
    void Reserve(size_t more) {
        if (capacity_ - used_ >= more) return;
        const size_t capacity = std::max({2 * capacity_, used_ + more, size_t{4096}});
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (used_ > 0) std::memcpy(grown.get(), bytes_.get(), used_);
        bytes_ = std::move(grown);
        capacity_ = capacity;
    }
    std::unique_ptr<char[]> bytes_;
    size_t used_ = 0, capacity_ = 0;
};

// The positions (indexes into `keys`, which is in file order) of the keys ordered by prefix,
// equal prefixes in file order, each with its prefix's rank above the index bits: the rank is
// equal exactly where the prefixes are, or, for a list whose ranks and indexes do not fit in 64
// bits together, where the prefixes agree in their leading ranks.
//
// Each byte position of the prefixes is mapped onto the ranks of the byte values that occur
// there, and the ranks are read as one mixed-radix number: it orders the keys as the prefixes do,
// and a list of names drawn from a small alphabet needs only a few bits of it. A stable radix sort
// of rank and index packed into one word then takes as few passes over the rank bits as digits
// of a width fit for the list's length allow, with every count taken in one pass beforehand.
struct Packed {
    std::vector<uint64_t> order;
    int indexBits = 0;
};
Packed SortByPrefix(const std::vector<uint64_t>& keys) {
    static constexpr int kBytes = 8;
    Packed packed;
    packed.indexBits = std::max(1, static_cast<int>(std::bit_width(keys.size() - 1)));
    std::array<std::array<uint64_t, 256>, kBytes> weight{}; // first: 1 where the byte occurs
    for (const uint64_t k : keys) {
        uint64_t rest = k;
#pragma GCC unroll 8
        for (int d = kBytes - 1; d >= 0; --d, rest >>= 8)
            weight[d][rest & 0xFF] = 1;
    }
    uint64_t scale = 1, largest = 0;
    for (int d = kBytes - 1; d >= 0; --d) {
        uint64_t rank = 0;
        for (uint64_t& w : weight[d]) {
            const uint64_t occurs = w;
            w = rank * scale;
            rank += occurs;
        }
        largest += (rank - 1) * scale;
        scale *= rank; // wraps only after the last position, where it is no longer used
    }
    // Ranks too wide to sit above the index lose their lowest bits: equal leading ranks are then
    // ordered by name like equal prefixes.
    const int rankBits = static_cast<int>(std::bit_width(largest));
    const int dropped = std::max(0, rankBits - (64 - packed.indexBits));
    const int bits = rankBits - dropped;
    packed.order.resize(keys.size());
    // Wider digits mean fewer passes but more counters to clear and sum; a digit of about twice
    // as many counters as keys keeps both small.
    const int widest = std::clamp(static_cast<int>(std::bit_width(keys.size())) + 1, 8, 16);
    const int passes = bits == 0 ? 0 : (bits + widest - 1) / widest;
    const int width = passes == 0 ? 0 : (bits + passes - 1) / passes;
    const uint64_t mask = (uint64_t{1} << width) - 1;
    const size_t digits = size_t{1} << width;
    std::vector<uint32_t> start(digits * static_cast<size_t>(passes));
    for (size_t i = 0; i < keys.size(); ++i) {
        uint64_t rank = 0, rest = keys[i];
#pragma GCC unroll 8
        for (int d = kBytes - 1; d >= 0; --d, rest >>= 8)
            rank += weight[d][rest & 0xFF];
        rank >>= dropped;
        packed.order[i] = rank << packed.indexBits | i;
        for (int p = 0; p < passes; ++p)
            ++start[digits * static_cast<size_t>(p) + ((rank >> (p * width)) & mask)];
    }
    std::vector<uint64_t> buffer(passes > 0 ? keys.size() : 0);
    for (int p = 0; p < passes; ++p) {
        uint32_t* const at = start.data() + digits * static_cast<size_t>(p);
        const int shift = packed.indexBits + p * width;
        if (at[(packed.order.front() >> shift) & mask] == keys.size()) continue; // one digit for all
        uint32_t sum = 0;
        for (size_t d = 0; d < digits; ++d)
            sum += std::exchange(at[d], sum);
        for (const uint64_t k : packed.order)
            buffer[at[(k >> shift) & mask]++] = k;
        packed.order.swap(buffer);
    }
    return packed;
}

// Sorts by name each run of neighbouring positions of `order` that `same(i, j)` (two positions
// of `order`) cannot tell apart. The runs are in file order, and the sort keeps equal names so.
template <class Same> void SortRunsByName(std::vector<uint32_t>& order, Same same, const NameStore& names) {
    for (size_t i = 0; i < order.size();) {
        size_t j = i + 1;
        while (j < order.size() && same(i, j))
            ++j;
        if (j - i > 1)
            std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(i),
                             order.begin() + static_cast<std::ptrdiff_t>(j), [&](uint32_t a, uint32_t b) {
                                 return names.Name(a) < names.Name(b); // unsigned bytes
                             });
        i = j;
    }
}

// The positions of `keys` (given in file order) ordered by upper-case name, equal names in file
// order: by prefix first, then only keys whose ranks agree are compared by name.
std::vector<uint32_t> SortByName(const std::vector<uint64_t>& keys, const NameStore& names) {
    std::vector<uint32_t> order(keys.size());
    if (keys.empty()) return order;
    // A list already in order (as a hand-kept file often is) needs no pass at all.
    if (std::is_sorted(keys.begin(), keys.end())) {
        for (size_t i = 0; i < keys.size(); ++i)
            order[i] = static_cast<uint32_t>(i);
        const auto samePrefix = [&](size_t a, size_t b) { return keys[a] == keys[b]; };
        SortRunsByName(order, samePrefix, names);
        return order;
    }
    const Packed packed = SortByPrefix(keys);
    const uint64_t index = (uint64_t{1} << packed.indexBits) - 1;
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = static_cast<uint32_t>(packed.order[i] & index);
    const auto sameRank = [&](size_t a, size_t b) {
        return (packed.order[a] >> packed.indexBits) == (packed.order[b] >> packed.indexBits);
    };
    SortRunsByName(order, sameRank, names);
    return order;
}

} // namespace

GroupList ListGroups(std::string_view text) {
    return ListGroups(text, {});
}

GroupList ListGroups(std::string_view text, std::span<SectionQuery> queries) {
    size_t wanted = 0;
    for (SectionQuery& query : queries) {
        query.found.reset();
        // A blank name stands for the lines before the first header, which no header answers.
        if (ini::TrimName(query.name).empty())
            query.found = ini::FindSection(text, query.name);
        else
            ++wanted;
    }
    // Takes the header line at `start` for each query it answers first.
    const auto answer = [&](size_t start) {
        const ini::Line line = ini::LineAt(text, start);
        const std::optional<std::string_view> header = ini::HeaderName(text, line);
        if (!header) return;
        for (SectionQuery& query : queries)
            if (!query.found && ini::NamesEqual(*header, ini::TrimName(query.name))) {
                query.found = ini::SectionFrom(text, line);
                --wanted;
            }
    };
    // A byte order mark belongs to no line, so the first header may follow it; the scan below
    // only sees brackets at the start of a line.
    if (const size_t bom = ini::BomLength(text); bom > 0 && wanted > 0) answer(bom);
    NameStore names;
    // A group section takes a few hundred bytes; a guess too small only costs a regrowth.
    names.Expect(text.size() / 256);
    const char* const limit = text.data() + text.size();
    // Only a line whose name starts with the first letter of a query can answer it.
    const auto mayAnswer = [&](size_t bracket) {
        size_t first = bracket + 1;
        while (first < text.size() && IsBlank(text[first]))
            ++first;
        if (first == text.size()) return false;
        const char c = static_cast<char>(text[first] | 0x20);
        for (const SectionQuery& query : queries) {
            const std::string_view name = ini::TrimName(query.name);
            if (!query.found && !name.empty() && static_cast<char>(name[0] | 0x20) == c) return true;
        }
        return false;
    };
    ForEachBracketLine(text, [&](size_t bracket, size_t end) {
        if (wanted > 0 && mayAnswer(bracket)) {
            size_t start = bracket;
            while (start > 0 && IsBlank(text[start - 1]))
                --start;
            answer(start);
        }
        std::string_view line = text.substr(bracket, end - bracket);
        while (IsBlank(line.back())) // never empty: the line holds its bracket
            line.remove_suffix(1);
        if (IsCommonHeader(line)) return;
        // The last byte is taken to be the closing bracket without looking.
        const std::string_view name = line.size() > 2 ? line.substr(1, line.size() - 2) : "";
        if (OnlyBlanks(name)) return;
        names.Add(name, limit);
    });
    const std::vector<uint32_t> order = SortByName(names.prefixes, names);
    GroupList list;
    list.entries_.reserve(order.size());
    for (const uint32_t i : order) {
        const NameStore::Ref& ref = names.refs[i];
        const char* const name = names.Bytes(ref);
        list.entries_.push_back({{name, ref.size}, {name - 2, 2 + ref.bar}});
    }
    list.bytes_ = names.Release();
    return list;
}
