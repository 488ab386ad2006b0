// SPDX-License-Identifier: MIT
// Why it is kept (bench_window, Release, 100,000 groups, a 32 MB working copy, 2-core machine):
// each search for a section went over the file up to the section, 2.4-3 ms for one near the
// end. Delete Group searched twice (the section, then the neighbour it opens), Set it! and a
// list click once. Measured one after the other: a list click went from 9.1 to 6.1-6.6 ms, Set
// it! from 16.8 to 16.0 ms and Delete Group from 20.5 to 17.0 ms. Making the index takes 7-8.5
// ms (about three such searches), once after the file changed in a way no store told.
#include "config/section_index.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

constexpr std::size_t kGone = std::numeric_limits<std::size_t>::max();

// FNV-1a over the name with its ASCII letters folded, as names compare.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        const char folded = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211ull;
    }
    return hash;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Headers that outlived their file pile up as stores replace them; past this many the index is
// made again at the next search.
constexpr std::size_t kMostGone = 4096;

} // namespace

void SectionIndex::Add(std::string_view name, std::size_t start) {
    starts_.push_back(start);
    hashes_.push_back(NameHash(name));
    Place(static_cast<std::uint32_t>(starts_.size() - 1));
}

void SectionIndex::Place(std::uint32_t number) {
    if (2 * (static_cast<std::size_t>(number) + 1) > slots_.size()) {
        PlaceAll(number);
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hashes_[number]) & mask;
    while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
    slots_[slot] = number + 1;
}

void SectionIndex::PlaceAll(std::uint32_t last) {
    // Room for twice the headers: the table is at most half full, and stays so as stores add a
    // few.
    slots_.assign(std::bit_ceil(std::max<std::size_t>(1024, 4 * (static_cast<std::size_t>(last) + 1))), 0);
    for (std::uint32_t number = 0; number <= last; ++number)
        Place(number);
}

void SectionIndex::Make(std::string_view text) {
    starts_.clear();
    hashes_.clear();
    slots_.clear();
    gone_ = 0;
    for (auto line = ini::NextHeader(text, 0); line; line = ini::NextHeader(text, line->end)) {
        starts_.push_back(line->start);
        hashes_.push_back(NameHash(*ini::HeaderName(text, *line)));
    }
    if (!starts_.empty()) PlaceAll(static_cast<std::uint32_t>(starts_.size() - 1));
}

std::optional<ini::Section> SectionIndex::Find(const std::string& path, const FileRead& file,
                                               std::string_view name) {
    const std::string_view text = file.View();
    const std::string_view wanted = ini::TrimName(name);
    if (wanted.empty() || file.Stamp().kind != FileStamp::Kind::File) return ini::FindSection(text, name);
    if (!Describes(path, file.Stamp())) {
        Make(text);
        path_ = path;
        stamp_ = file.Stamp();
        changes_ = FileChangesSoFar(path);
        valid_ = true;
    }
    // The first header of the name: among those of its hash, the one that starts first and is
    // a header of that very name.
    const auto hash = NameHash(wanted);
    std::size_t first = kGone;
    if (!slots_.empty()) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask; slots_[slot] != 0;
             slot = (slot + 1) & mask) {
            const std::uint32_t number = slots_[slot] - 1;
            const std::size_t start = starts_[number];
            if (hashes_[number] != hash || start >= first) continue; // kGone too
            const auto header = ini::HeaderName(text, ini::LineAt(text, start));
            if (header && ini::NamesEqual(*header, wanted)) first = start;
        }
    }
    if (first == kGone) return std::nullopt;
    return ini::SectionFrom(text, ini::LineAt(text, first));
}

void SectionIndex::Follow(const std::string& path, const FileRead& before, const StoreStep& step) {
    const FileStamp after = StampOf(path);
    const std::string_view old = before.View();
    const std::size_t offset = step.offset;
    const std::size_t oldEnd = offset + step.before.size();
    // A change in the first three bytes may make or unmake a byte order mark, which moves where
    // the first line starts.
    const bool described =
        valid_ && path == path_ && before.Stamp() == stamp_ && FileChangesSoFar(path) == changes_ + 1;
    if (!described || after.kind != FileStamp::Kind::File || offset < 3 || oldEnd > old.size() ||
        old.substr(offset, step.before.size()) != step.before || gone_ > kMostGone) {
        valid_ = false;
        return;
    }
    // Whether a line opens a section depends on the byte before it (a line end) and on its own
    // bytes up to its end. So the headers that can change are those of the lines from the one
    // holding the step's first byte up to the one holding the byte after the step; the lines
    // before keep their bytes, and those after keep theirs and the byte before them.
    std::size_t lineStart = offset;
    const std::size_t bom = ini::BomLength(old);
    while (lineStart > bom && !IsLineEnd(old[lineStart - 1]))
        --lineStart;
    const std::size_t newEnd = offset + step.after.size();
    for (std::size_t& start : starts_) {
        if (start == kGone || start < lineStart) continue;
        if (start <= oldEnd) {
            start = kGone;
            ++gone_;
        } else {
            start = start - step.before.size() + step.after.size();
        }
    }
    // Those lines in the new bytes: up to the end of the line that holds the byte after the step.
    std::size_t tail = oldEnd;
    while (tail < old.size() && !IsLineEnd(old[tail]))
        ++tail;
    std::string lines(old.substr(lineStart, offset - lineStart));
    lines += step.after;
    lines += old.substr(oldEnd, tail - oldEnd);
    for (std::size_t at = 0; at <= newEnd - lineStart && at < lines.size();) {
        const ini::Line line = ini::LineAt(lines, at);
        if (const auto header = ini::HeaderName(lines, line)) Add(*header, lineStart + at);
        at = line.end;
    }
    stamp_ = after;
    ++changes_; // the store's own write
}
