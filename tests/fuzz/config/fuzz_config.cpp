// SPDX-License-Identifier: MIT
// Random working copies through SaveOption and DelSection: nothing crashes, and every byte
// before and after the touched section survives. Opening's single pass lists what the list
// alone lists and finds the common sections where the profile functions find them. The section
// index finds what a pass over the file finds, before a store and after the store it followed.
#include "config/config_check.h"
#include "config/groups.h"
#include "config/section_index.h"
#include "config/working_copy.h"
#include "support/ini_profile.h"
#include "support/ini_scan.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

const std::string& WorkingCopy() {
    static const std::string path = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "fuzz_config_XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        return dir + "/listfilter.ini";
    }();
    return path;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

bool SameSection(const std::optional<ini::Section>& a, const std::optional<ini::Section>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->headerStart == b->headerStart && a->bodyStart == b->bodyStart && a->end == b->end &&
                   a->hasHeader == b->hasHeader && a->name == b->name));
}

// Every name of `names` is found through the index where a pass over the file finds it.
void CheckIndex(SectionIndex& index, const std::string& path, std::initializer_list<std::string_view> names) {
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    for (const std::string_view name : names)
        Check(SameSection(index.Find(path, file, name), ini::FindSection(file.View(), name)),
              "a section found through the index against a pass");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t op = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string& path = WorkingCopy();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    const GroupList groups = ReadExts(path);
    SectionQuery common[] = {{"General", std::nullopt}, {"Thumbnails", std::nullopt}};
    Check(ListGroups(text, common) == groups, "the list of the opening pass");
    Check(ListGroupsPlain(text) == groups, "the tuned list against the plain one");
    for (const SectionQuery& query : common) {
        const auto found = ini::FindSection(text, query.name);
        Check(found.has_value() == query.found.has_value(), "a common section found or not");
        if (found)
            Check(found->headerStart == query.found->headerStart &&
                      found->bodyStart == query.found->bodyStart && found->end == query.found->end &&
                      found->hasHeader == query.found->hasHeader,
                  "the span of a common section");
    }
    // The check reads any text: each finding stands on a line of the file, in line order, and a
    // row it names is a row the loader gives for the first section of that name.
    size_t lineCount = 0;
    for (size_t pos = 0; pos < text.size(); pos = ini::LineAt(text, pos).end)
        ++lineCount;
    size_t previousLine = 1;
    for (const Finding& finding : CheckConfiguration(text, "")) {
        Check(finding.line >= previousLine && finding.line <= lineCount, "a finding's line");
        previousLine = finding.line;
        if (finding.row >= 0) {
            const auto found = ini::FindSection(text, finding.group);
            Check(found && found->hasHeader, "a finding's section");
            const FillResult rows = LoadGroupSection(text, *found, finding.group, GroupData{});
            Check(static_cast<size_t>(finding.row) < rows.Data.FS.size(), "a finding's row");
        }
    }

    const std::string name =
        groups.empty() ? std::string("PDF") : std::string(groups[(op >> 1) % groups.size()].Name);
    // The touched section: the one removed, or the one a store writes, which is named by the
    // extension field (a group loaded through an Extensions key goes to a section of that name).
    for (const std::string_view deleted : {std::string_view(name), std::string_view("NEW|GROUP")}) {
        const SectionDeletion pieces = SectionDeleted(text, deleted);
        Check(std::string(pieces.before) + pieces.section + std::string(pieces.after) ==
                  SectionDeletedPlain(text, deleted),
              "the tuned delete against the plain one");
    }
    // A fresh index per input: the file was written in place above, unseen by the count of
    // this process's writes.
    SectionIndex index;
    const std::string_view other = groups.empty() ? std::string_view("General") : groups[0].Name;
    CheckIndex(index, path, {name, other, "NEW|GROUP"});
    std::optional<ini::Section> section;
    if (op & 1) {
        section = ini::FindSection(text, name);
        DelSection(path, name, nullptr, &index);
    } else {
        FillResult loaded = FillData(path, name, GroupData{});
        GroupData g = loaded.Data;
        if (!loaded.Loaded) g.Ext = name;
        if (op & 4) g.FS.push_back({"True", "ACTIVEX", "a\tb", "c\r\nd", "e", "true"});
        if (op & 8) g.Pattern = {"x", "", "y\rz"};
        section = ini::FindSection(text, g.Ext);
        SaveOption(path, g, true, {}, &index);
    }
    CheckIndex(index, path, {name, other, "NEW|GROUP"});
    // Edits confined to one section give the bytes that the same writes on the whole text give,
    // whether the section is there or is added by the first write.
    for (const std::string_view edited : {std::string_view(name), std::string_view("NEW|GROUP")}) {
        SectionEdit confined(text, edited);
        IniDocument whole(text);
        for (const auto& [key, value] :
             {std::pair{"HeaderSize", "7"}, {"StartFile", "x"}, {"HeaderSize", ""}}) {
            confined.Write(key, value);
            whole.Write(edited, key, value);
        }
        Check(confined.Result() == whole.Bytes(), "a confined edit against the whole text");
    }

    const std::string after = ReadAll(path);
    if (section && section->hasHeader) {
        Check(after.compare(0, section->headerStart, text, 0, section->headerStart) == 0,
              "bytes before the section");
        const size_t tail = text.size() - section->end;
        Check(after.size() >= tail && after.compare(after.size() - tail, tail, text, section->end, tail) == 0,
              "bytes after the section");
    } else {
        // A section that was not there is added at the end: everything before stays.
        const size_t keep = text.empty() || text.back() == '\n' || text.back() == '\r' ? text.size() : 0;
        Check(after.compare(0, keep, text, 0, keep) == 0, "bytes before a new section");
    }
    return 0;
}
