// SPDX-License-Identifier: MIT
// TQStringList over one std::vector, keeping the limits and messages of its original two-level
// storage: capacity grows fourfold from 4 and is refused above 16383 * 16383.
#include "support/qlists.h"

#include "file_io/file_io.h"
#include "support/ini_profile.h"
#include "support/paths.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// Formats the one number into the message and throws it as EQListError; snprintf cuts a message
// longer than 127 bytes.
[[noreturn]] void Raise(const char* format, int64_t number) {
    char message[128];
    std::snprintf(message, sizeof message, format, static_cast<long long>(number));
    throw EQListError(message);
}

[[noreturn]] void RaiseIndex(int index) {
    Raise("List index (%lld) out of bounds", index);
}

// A text as the list stores it: up to its first zero byte.
std::string_view Stored(std::string_view text) {
    // Without a zero byte, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

// CompareTextOrdinal(LowerText(a), LowerText(b)), without building the lowered copies while
// both texts are ASCII: a byte above 0x7F may belong to a UTF-8 character, whose bytes LowerText
// keeps, so from there on the lowered texts decide.
int CompareLowered(std::string_view a, std::string_view b) {
    const size_t shorter = std::min(a.size(), b.size());
    for (size_t i = 0; i < shorter; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return CompareTextOrdinal(LowerText(a), LowerText(b));
        // Only ASCII A-Z are folded here, matching LowerText on ASCII bytes. For example, 'B' (66)
        // becomes 98, so "Abc" against "abd" gives 'c' - 'd' = -1.
        const int lx = x >= 'A' && x <= 'Z' ? x + 32 : x;
        const int ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (lx != ly) return lx - ly;
    }
    // Past the shorter length only the lengths count, as LowerText keeps each length.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

int64_t QListCapacityFor(int64_t count, int64_t limit) {
    int64_t capacity = 4;
    // Traced: count 3 stays at 4; count 4 gives 16; count 16 gives 64. Under the default limit,
    // count 67,108,864 reaches 4^14 and raises.
    while (capacity <= count)
        capacity *= 4;
    if (capacity > limit) Raise("Invalid capacity value (%lld)", capacity);
    return capacity;
}

int TQStringList::Count() const {
    return static_cast<int>(entries_.size());
}

void TQStringList::CheckIndex(int index) const {
    // Shared by Get, Put, GetObject, PutObject and Delete. It raises before anything changes, so a
    // bad index leaves the list intact.
    if (index < 0 || index >= Count()) RaiseIndex(index);
}

std::string TQStringList::Get(int index) const {
    CheckIndex(index);
    return entries_[static_cast<size_t>(index)].text;
}

void TQStringList::Put(int index, std::string_view text) {
    // Put is refused on a sorted list because a new text could break its order. PutObject is
    // allowed, since values take no part in the order.
    if (sorted_) throw EQListError("Operation not allowed on a sorted list");
    CheckIndex(index);
    entries_[static_cast<size_t>(index)].text = Stored(text);
}

int32_t TQStringList::GetObject(int index) const {
    CheckIndex(index);
    return entries_[static_cast<size_t>(index)].value;
}

void TQStringList::PutObject(int index, int32_t value) {
    CheckIndex(index);
    entries_[static_cast<size_t>(index)].value = value;
}

void TQStringList::InsertEntry(int index, std::string_view text, int32_t value) {
    if (index < 0 || index > Count()) RaiseIndex(index);
    const auto count = static_cast<int64_t>(entries_.size());
    // capacity_ is this list's own count of the limit. It grows only when the entries reach it,
    // and it may raise before the vector is touched, which leaves the list unchanged.
    if (count == capacity_) capacity_ = QListCapacityFor(count, capacityLimit_);
    try {
        entries_.insert(entries_.begin() + index, Entry{std::string(Stored(text)), value});
    } catch (const std::bad_alloc&) {
        throw EQListError("Not enough memory to expand the list");
    }
}

int TQStringList::Add(std::string_view text) {
    return AddObject(text, 0);
}

int TQStringList::AddObject(std::string_view text, int32_t value) {
    int index = Count();
    if (sorted_) {
        bool found = false;
        // FindSorted gives the first entry not less than the text, so with Duplicates 1 a repeated
        // text goes before its equals. Any Duplicates value other than 0 and 2 inserts as 1 does.
        index = FindSorted(Stored(text), found);
        // Duplicates 0 returns the index of the existing entry and adds nothing.
        if (found && Duplicates == 0) return index;
        if (found && Duplicates == 2) throw EQListError("List will not accept duplicates");
    }
    InsertEntry(index, text, value);
    return index;
}

void TQStringList::Insert(int index, std::string_view text) {
    if (sorted_) throw EQListError("Operation not allowed on a sorted list");
    InsertEntry(index, text, 0);
}

void TQStringList::Delete(int index) {
    CheckIndex(index);
    // Removing an entry keeps the order of the rest, so Delete is allowed on a sorted list.
    entries_.erase(entries_.begin() + index);
}

void TQStringList::Clear() {
    // Frees the storage, as a new list has none.
    std::vector<Entry>().swap(entries_);
    // Only the entries and capacity are reset; Sorted, CaseSensitive and Duplicates keep their
    // settings.
    capacity_ = 4;
}

int TQStringList::Compare(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? CompareTextOrdinal(a, b) : CompareLowered(a, b);
}

void TQStringList::Sort() {
    // A sorted list already keeps its order, so Sort does nothing then. SetCaseSensitive clears
    // sorted_ for this reason before it calls Sort. std::sort may change the order of equal
    // entries.
    if (sorted_ || entries_.size() < 2) return;
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& a, const Entry& b) { return Compare(a.text, b.text) < 0; });
}

void TQStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // Sort runs while sorted_ is still false; setting the flag first would make Sort return at
    // once.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TQStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == caseSensitive_) return;
    caseSensitive_ = caseSensitive;
    if (sorted_) {
        // The order of a sorted list follows its comparison: sort again under the new one.
        sorted_ = false;
        Sort();
        sorted_ = true;
    }
}

int TQStringList::FindSorted(std::string_view text, bool& found) const {
    // Traced: for entries a, b, b, c and text b, middle 2 is equal (high 2), middle 1 is equal
    // (high 1), middle 0 is less (low 1). The result is 1 with found set. The entries must be in
    // order under the current Compare.
    int low = 0;
    int high = Count();
    found = false;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order = Compare(entries_[static_cast<size_t>(middle)].text, text);
        if (order < 0) {
            low = middle + 1;
        } else {
            if (order == 0) found = true;
            high = middle;
        }
    }
    return low;
}

int FindLine(const TQStringList& list, std::string_view text, bool exact, bool prefix, int start) {
    // An empty text matches the first entry for prefix and substring searches. A start below 0
    // raises through Get.
    const std::string lowered = exact ? std::string() : LowerText(text);
    for (int index = start; index < list.Count(); ++index) {
        const std::string entry = list.Get(index);
        if (exact) {
            if (CompareTextOrdinal(entry, text) == 0) return index;
        } else if (prefix) {
            if (entry.size() >= lowered.size() && LowerText(entry.substr(0, lowered.size())) == lowered)
                return index;
        } else if (LowerText(entry).find(lowered) != std::string::npos) {
            return index;
        }
    }
    return -1;
}

void SplitAtChar(TQStringList& list, std::string_view text, char delimiter, bool sort, bool skipEmpty) {
    std::string rest(text);
    // The loop ends when nothing is left, so "a|" gives only "a". A skipped empty field still
    // drops its delimiter, so the loop advances.
    while (!rest.empty()) {
        const std::string field = CutTokenAtChar(rest, delimiter);
        if (field.empty() && skipEmpty) continue;
        list.Add(field);
        // On a list already sorted, Sort returns at once, because Add has placed the field in
        // order.
        if (sort) list.Sort();
    }
}

void SplitLines(TQStringList& list, std::string_view text, bool skipBlank, bool sort) {
    text = Stored(text);
    size_t from = 0;
    while (from < text.size()) {
        // For example, "a\n\rb" gives "a", "", "b": the LF ends the first line and the CR alone
        // ends an empty one.
        size_t end = text.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(from, end - from);
        if (!(skipBlank && IsBlankLine(line))) list.Add(line);
        // A line end at the very end of the text adds no empty last line.
        if (end == text.size()) break;
        // CR LF is one line end; LF CR is two.
        from = end + 1;
        if (text[end] == '\r' && from < text.size() && text[from] == '\n') ++from;
    }
    if (sort) list.Sort();
}

std::string JoinLines(const TQStringList& list, bool skipBlank) {
    std::string text;
    for (int index = 0; index < list.Count(); ++index) {
        const std::string entry = list.Get(index);
        if (skipBlank && IsBlankLine(entry)) continue;
        text += entry;
        // The last entry gets its CR LF too; an empty list gives empty text.
        text += "\r\n";
    }
    return text;
}

TQStringList ReadSectionLines(std::string_view header, const std::string& fileName, int duplicates) {
    TQStringList list;
    list.Duplicates = duplicates;
    // The list is returned unsorted, so Duplicates has no effect while it is filled here. It
    // matters only once a caller sorts the list.
    if (fileName.empty()) return list;
    // An unreadable file reads as empty text and so gives an empty list.
    std::string text = ReadFileText(fileName);
    // Byte 26 marks the end of a text file: nothing after it is read.
    if (const size_t end = text.find('\x1a'); end != std::string::npos) text.resize(end);
    const std::string loweredHeader = LowerText(header);
    bool inside = header.empty();
    const std::string_view view = text;
    size_t from = 0;
    while (from < view.size()) {
        // Only CR ends a line; an LF right after it belongs to that line end.
        size_t end = view.find('\r', from);
        if (end == std::string_view::npos) end = view.size();
        const std::string_view line = view.substr(from, end - from);
        from = end + 1;
        // `from` is advanced before the empty-line skip below, so the loop always moves on.
        if (from < view.size() && view[from] == '\n') ++from;
        if (line.empty()) continue;
        if (!inside) {
            // Any line that begins with the header text counts as the header, and the header line
            // itself is not added.
            inside = line.size() >= loweredHeader.size() &&
                     LowerText(line.substr(0, loweredHeader.size())) == loweredHeader;
            continue;
        }
        // With an empty header there is no end check, so section header lines are added like any
        // other line.
        if (!header.empty() && line.front() == '[') break;
        list.Add(line);
    }
    return list;
}

TQStringList ReadSectionNames(const std::string& fileName, bool sort, bool skipBlank, int caseMode) {
    TQStringList list;
    for (const std::string& name : IniSectionNames(fileName)) {
        // caseMode 0 gives upper case, 1 lower case; any other value keeps the name as read.
        const std::string spelled = caseMode == 0 ? UpperText(name) : caseMode == 1 ? LowerText(name) : name;
        // Each name is split on its own, so a zero byte inside one name cuts only that name.
        SplitLines(list, spelled, skipBlank, false);
    }
    // Sorting is done once at the end, not after each name.
    if (sort) list.Sort();
    return list;
}
