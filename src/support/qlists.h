// TQStringList and the list helpers through which configuration text is split into lines
// and sections, searched and joined. Only these classes raise errors (EQListError).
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

class TQStringList {
public:
    int Duplicates = 0; // 0 ignore, 1 accept, 2 error
    int Count() const;
    std::string Get(int index) const;
    void Put(int index, std::string_view text);
    int Add(std::string_view text);
    void Delete(int index);
    void Clear();
    void Sort();
    // ... implementation detail left to the helper that builds it
};

// Index of the first matching entry from `start`, or -1 (see qlists.cpp for the match rules).
int FindLine(const TQStringList& list, std::string_view text, bool exact, bool prefix, int start);
void SplitAtChar(TQStringList& list, std::string_view text, char delimiter, bool sort, bool skipEmpty);
TQStringList ReadSectionLines(std::string_view header, const std::string& fileName, int duplicates);
TQStringList ReadSectionNames(const std::string& fileName, bool sort, bool skipBlank, int caseMode);
void SplitLines(TQStringList& list, std::string_view text, bool skipBlank, bool sort);
std::string JoinLines(const TQStringList& list, bool skipBlank);
