// SPDX-License-Identifier: MIT
// Small rules of the group format shared by the loader and the writer.
#include "config/group_section.h"
#include "config/groups.h"
#include "config/section_index.h"
#include "support/text.h"

#include <array>

namespace {

// Each states what the reader assumes when the key is absent, so a store drops them.
constexpr std::array<std::string_view, 13> kDefaultValuedLines = {
    "headersize=1024",
    "resolution=100",
    "fitpage=0",
    "disablethumbnails=no",
    "disableviewer=no",
    "defaultforthumbnail=",
    "default=",
    "width=0",
    "height=0",
    "preferredthumbnailtype=default",
    "disablefulltextsearch=no",
    "startfile=",
    "pagecount=",
};

} // namespace

bool IsDefaultValuedLine(std::string_view line) {
    if (line.size() > 30) return false; // longer than the longest entry
    const std::string lower = LowerText(line);
    for (std::string_view entry : kDefaultValuedLines)
        if (lower == entry) return true;
    return false;
}

int FormatLineNumber(const std::vector<FormatLineRow>& rows, int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return -1;
    if (LowerText(rows[row].Format) == "activex") return 101;
    int n = row;
    for (int i = 0; i < row; ++i)
        if (LowerText(rows[i].Format) == "activex") --n;
    return n;
}

std::string ExtFieldText(std::string_view name) {
    std::string text = UpperText(name);
    if (text.size() > 255) text.resize(255);
    return text;
}

namespace {

// `section` is what ini::FindSection(text, name) gives.
std::optional<ini::Section> GroupSection(std::string_view text, std::string_view name,
                                         const std::optional<ini::Section>& section) {
    if (!section || !section->hasHeader) return std::nullopt;
    const std::string header = "[" + std::string(name) + "]";
    if (LowerText(text.substr(section->headerStart, header.size())) != LowerText(header)) return std::nullopt;
    return section;
}

} // namespace

std::optional<ini::Section> FindGroupSection(std::string_view text, std::string_view name) {
    return GroupSection(text, name, ini::FindSection(text, name));
}

std::optional<ini::Section> FindGroupSection(const std::string& path, const FileRead& file,
                                             std::string_view name, SectionIndex* index) {
    return GroupSection(file.View(), name,
                        index ? index->Find(path, file, name) : ini::FindSection(file.View(), name));
}
