// SPDX-License-Identifier: MIT
// The group list, plainly: every line whose first non-blank byte is "[" names a section; the
// common sections and blank names are left out, the names are upper-cased and stably sorted.
// This is the reference that the tuned pass (groups_list_tuned.cpp) is checked against.
#include "config/groups.h"
#include "support/ini_scan.h"
#include "support/text.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsCommonSection(std::string_view header) {
    for (const std::string_view common : {"[general]", "[searchdata]", "[thumbnails]"})
        if (ini::NamesEqual(header, common)) return true;
    return false;
}

} // namespace

GroupList ListGroupsPlain(std::string_view text, std::span<SectionQuery> queries) {
    for (SectionQuery& query : queries)
        query.found = ini::FindSection(text, query.name);
    std::vector<std::string> names;
    // Lines end at CR LF, CR or LF; every byte, NUL included, belongs to a line.
    for (size_t start = 0; start <= text.size();) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        std::string_view line = text.substr(start, end - start);
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        if (line.empty() || line.front() != '[' || IsCommonSection(line)) continue;
        // The last byte is taken to be the closing bracket without looking.
        const std::string_view name = line.size() > 2 ? line.substr(1, line.size() - 2) : "";
        if (std::all_of(name.begin(), name.end(), IsBlank)) continue;
        names.push_back(UpperText(name));
    }
    std::stable_sort(names.begin(), names.end()); // by unsigned bytes
    size_t size = 0;
    for (const std::string& name : names)
        size += 2 + name.size();
    GroupList list;
    list.bytes_ = std::make_unique<char[]>(size + 1);
    char* at = list.bytes_.get();
    for (const std::string& name : names) {
        std::memcpy(at, "*.", 2);
        std::memcpy(at + 2, name.data(), name.size());
        const size_t bar = std::min(name.find('|'), name.size());
        list.entries_.push_back({{at + 2, name.size()}, {at, 2 + bar}});
        at += 2 + name.size();
    }
    return list;
}
