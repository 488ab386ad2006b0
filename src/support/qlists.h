// SPDX-License-Identifier: MIT
// TQStringList and the list helpers through which configuration text is split into lines
// and sections, searched and joined. Only these classes raise errors (EQListError); every
// error except "Not enough memory to expand the list" is raised before the list changes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EQListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest capacity a list may grow to: at most 4^13 = 67,108,864 entries fit under it.
inline constexpr int64_t kQListCapacityLimit = 16383LL * 16383LL;

// The capacity that holds `count` + 1 entries (4, 16, 64, ... growing fourfold). Raises
// EQListError "Invalid capacity value (<capacity>)" when that capacity exceeds `limit`.
int64_t QListCapacityFor(int64_t count, int64_t limit = kQListCapacityLimit);

// A list of texts, each with a 32-bit value. A text is stored up to its first zero byte.
// New lists are empty, unsorted and case-insensitive, with Duplicates 0.
class TQStringList {
public:
    int Duplicates = 0; // 0 ignore, 1 accept, 2 error: what Add on a sorted list does with a present text

    TQStringList() = default;
    // A list that refuses to grow beyond `capacityLimit` (tests reach the limit with few entries).
    explicit TQStringList(int64_t capacityLimit) : capacityLimit_(capacityLimit) {}

    int Count() const;
    std::string Get(int index) const;
    void Put(int index, std::string_view text); // keeps the entry's value
    int Add(std::string_view text);             // appends (unsorted) with value 0
    int AddObject(std::string_view text, int32_t value);
    void Insert(int index, std::string_view text); // 0 <= index <= Count
    int32_t GetObject(int index) const;
    void PutObject(int index, int32_t value);
    void Delete(int index);
    void Clear();
    void Sort();

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted); // turning it on sorts the list
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);

private:
    struct Entry {
        std::string text;
        int32_t value = 0;
    };
    void CheckIndex(int index) const;
    void InsertEntry(int index, std::string_view text, int32_t value);
    int Compare(std::string_view a, std::string_view b) const;
    // Bisection: the index of the first entry not less than `text`; `found` when it is equal.
    int FindSorted(std::string_view text, bool& found) const;

    std::vector<Entry> entries_;
    int64_t capacity_ = 4;
    int64_t capacityLimit_ = kQListCapacityLimit;
    bool sorted_ = false;
    bool caseSensitive_ = false;
};

// Index of the first entry from `start` that matches `text`, or -1 when `start` is past the end
// or nothing matches. exact: byte-for-byte equal. Otherwise, compared after LowerText on both:
// prefix: the entry begins with the text; else the text occurs anywhere in the entry. Runs no
// window events, so a caller in the middle of a save cannot be re-entered.
int FindLine(const TQStringList& list, std::string_view text, bool exact, bool prefix, int start);
// Adds the fields of `text` cut at `delimiter` (CutTokenAtChar): "a||b" gives a, "", b; a
// delimiter at the very end adds no empty field.
void SplitAtChar(TQStringList& list, std::string_view text, char delimiter, bool sort, bool skipEmpty);
// The lines of the section whose header line begins with `header` (letter case ignored) up to
// the next line that begins with "[". Lines end at CR or CR LF only; byte 26 ends the file;
// empty lines are skipped. An empty header gives every non-empty line of the file.
TQStringList ReadSectionLines(std::string_view header, const std::string& fileName, int duplicates);
// Section names in file order; caseMode 0 upper-cases, 1 lower-cases, others keep the spelling.
TQStringList ReadSectionNames(const std::string& fileName, bool sort, bool skipBlank, int caseMode);
// Adds the lines of `text`, split at CR LF, CR or LF; text after a zero byte is ignored.
void SplitLines(TQStringList& list, std::string_view text, bool skipBlank, bool sort);
// Every entry followed by CR LF; with skipBlank, entries of only blanks are left out.
std::string JoinLines(const TQStringList& list, bool skipBlank);
