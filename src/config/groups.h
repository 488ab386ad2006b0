// SPDX-License-Identifier: MIT
// Group sections of the plugin configuration file: list, load, store and remove them in the
// working copy. Every byte outside the section that an operation touches stays as it was.
#pragma once

#include "config/group_data.h"
#include "config/section_index.h"
#include "config/store_history.h"
#include "support/ini_scan.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The message a group store returns when it cannot find its section to rebuild.
inline constexpr const char* kInvalidIniRecordMessage =
    "Invalid INI file record. Cannot continue saving. Exiting";

// A section that a caller of ReadExts wants found in the same pass over the text.
struct SectionQuery {
    std::string_view name;
    std::optional<ini::Section> found; // what ini::FindSection(text, name) gives
};

// One entry of the group list. Its texts are views into the GroupList that holds it.
struct GroupEntry {
    std::string_view Name;     // the section name in upper case
    std::string_view IconName; // "*." followed by the first extension of the name
    bool operator==(const GroupEntry&) const = default;
};

// The entries of the group list with the bytes their texts view. The bytes stay where they are
// when the list is moved, so the entries remain valid for as long as the list lives.
class GroupList {
public:
    using value_type = GroupEntry;
    using const_iterator = std::vector<GroupEntry>::const_iterator;
    using iterator = const_iterator;

    GroupList() = default;
    GroupList(GroupList&&) noexcept = default;
    GroupList& operator=(GroupList&&) noexcept = default;

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const GroupEntry& operator[](size_t i) const { return entries_[i]; }
    bool operator==(const std::vector<GroupEntry>& entries) const { return entries_ == entries; }
    bool operator==(const GroupList& other) const { return entries_ == other.entries_; }

private:
    friend GroupList ListGroups(std::string_view text, std::span<SectionQuery> queries);
    friend GroupList ListGroupsPlain(std::string_view text, std::span<SectionQuery> queries);
    std::unique_ptr<char[]> bytes_;
    std::vector<GroupEntry> entries_;
};

// One entry per group section of the file (every section but the three common ones), sorted by
// name; a section that occurs twice is listed twice. A missing file lists nothing.
GroupList ReadExts(const std::string& path);
// The same list from the file's bytes, for a caller that has read them already.
GroupList ListGroups(std::string_view text);

// The list, and each query's section found as ini::FindSection finds it.
GroupList ListGroups(std::string_view text, std::span<SectionQuery> queries);
// The same, plainly: each line examined in turn, the names upper-cased and stably sorted. The
// reference that the tuned ListGroups is compared with.
GroupList ListGroupsPlain(std::string_view text, std::span<SectionQuery> queries = {});

struct FillResult {
    bool Loaded = false; // the section was found with at least one line
    GroupData Data;      // when not loaded: the previous data with an empty pattern memo
};

// Loads the section `name` over `previous`. Ext holds what the extension field shows: the name,
// or the items of the section's Extensions key joined by "|"; upper case, at most 255 bytes.
// `index`, when given, finds the section (SectionIndex).
FillResult FillData(const std::string& path, std::string_view name, const GroupData& previous,
                    SectionIndex* index = nullptr);

// FillData's load on bytes read already: `section` is the section of `text` that FindGroupSection
// gives for `name` (the same load on any other section reads it as if it were that one). When
// `rowStarts` is given, it receives the offset in `text` of each loaded format line, by row.
FillResult LoadGroupSection(std::string_view text, const ini::Section& section, std::string_view name,
                            const GroupData& previous, std::vector<size_t>* rowStarts = nullptr);

struct SaveResult {
    bool Written = false; // the section was rebuilt and the file written
    bool Failed = false;  // the working copy could not be read or written: nothing was stored
    std::string Message;  // a text to show the user in a plain OK box, or empty
    // Set when the store changed no line outside its own section: the entries that the section
    // adds to the group list, empty when it was there already. Merged into the list of the file
    // before the store (ListGroups' order: by name, an added section after equal names), they
    // give the list of the file after it. Unset when the list must be read from the file again.
    std::optional<GroupList> Listed;
    // When the file was written from the bytes it held with only the section made anew: the
    // section's bytes before and after the store, at its offset.
    std::optional<StoreStep> Step;
};

// Writes `group` into the section named by its Ext: the single keys, then the section's lines
// rebuilt with the grid's format lines at its end. Does nothing when `listHasEntries` is false
// or Ext is empty. A section that cannot be found gives kInvalidIniRecordMessage, with the single
// keys written. `section`, when given, is the section as spelled in the file that Ext names
// (equal to Ext once upper-cased): a header with lower-case letters outside ASCII is found by
// its spelling only, as section names compare without regard to case for A-Z alone. `index`,
// when given, finds the section, and follows the store when it tells its step.
SaveResult SaveOption(const std::string& path, const GroupData& group, bool listHasEntries,
                      std::string_view section = {}, SectionIndex* index = nullptr);

// The spelling in the file of the first section whose upper-cased name is `listedName` (the
// name as the group list shows it), or nothing.
std::optional<std::string> SpelledSectionName(const std::string& path, std::string_view listedName);

// Replaces the first section named `name` (any letter case) by an empty line and the marker
// ";Removed section - " + name, removing its header so the group is no longer listed. False when
// the file could not be written. `made`, when given, receives the bytes it changed. `index`, when
// given, finds the section and follows the store.
bool DelSection(const std::string& path, std::string_view name, std::optional<StoreStep>* made = nullptr,
                SectionIndex* index = nullptr);
// What DelSection makes of the text `text`, over the whole text: the reference.
std::string SectionDeletedPlain(std::string text, std::string_view name);
// The same as three pieces that joined give exactly SectionDeletedPlain: the bytes before and
// after the section are views of `text` as it lies, only the section is made anew.
struct SectionDeletion {
    std::string_view before;
    std::string section;
    std::string_view after;
};
SectionDeletion SectionDeleted(std::string_view text, std::string_view name);
// The same for a caller that has found the section: `found` is what ini::FindSection(text, name)
// gives.
SectionDeletion SectionDeleted(std::string_view text, std::string_view name,
                               const std::optional<ini::Section>& found);

// The line number of grid row `row`: 101 for an ActiveX row, else its position among the rows
// whose type is not ActiveX (any letter case), from 0. -1 for a row outside the grid.
int FormatLineNumber(const std::vector<FormatLineRow>& rows, int row);

// True when the line states a reader default (e.g. "HeaderSize=1024"), compared whole and
// without regard to letter case; the store removes such lines from a group section.
bool IsDefaultValuedLine(std::string_view line);

// The text the extension field holds for a typed or loaded name: upper case, cut to 255 bytes.
std::string ExtFieldText(std::string_view name);
