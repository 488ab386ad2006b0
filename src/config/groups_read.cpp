// SPDX-License-Identifier: MIT
// Reading the group list from the working copy and loading one group into GroupData (the list
// itself is made by groups_list_tuned.cpp, checked against groups_list.cpp).
#include "config/group_section.h"
#include "config/groups.h"
#include "config/working_copy.h"
#include "file_io/file_io.h"
#include "support/ini_scan.h"
#include "support/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The non-empty lines of the group section `name`, split exactly as the store splits them (at
// CR LF, CR or LF) and bounded by the same header lines. The store replaces every format line of
// that section with the rows loaded here, so reading any other span would drop lines that were
// never shown or write text of a neighbouring section into this one.
// These are the profile functions' line rules, not the list helpers': a NUL byte does not end
// the section's text, so the lines after it are loaded (and kept by the next store) rather
// than lost.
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

} // namespace

GroupList ReadExts(const std::string& path) {
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    return ListGroups(file.View());
}

FillResult FillData(const std::string& path, std::string_view name, const GroupData& previous,
                    SectionIndex* index) {
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    const std::string_view text = file.View();
    const std::optional<ini::Section> section = FindGroupSection(path, file, name, index);
    if (!section) {
        FillResult result{false, previous};
        result.Data.Pattern.clear();
        return result;
    }
    return LoadGroupSection(text, *section, name, previous);
}

FillResult LoadGroupSection(std::string_view text, const ini::Section& section, std::string_view name,
                            const GroupData& previous, std::vector<size_t>* rowStarts) {
    FillResult result{false, previous};
    GroupData& g = result.Data;
    g.Pattern.clear();
    if (rowStarts) rowStarts->clear();
    const std::vector<std::string_view> lines = SectionLines(text, section);
    if (lines.empty()) return result;

    g.FS.clear();
    // The keys are read from the section's own bytes: it is the first section of the name and
    // holds no other header line, so its bytes alone give what the whole text gives.
    const SectionEdit keys(text.substr(section.headerStart, section.end - section.headerStart), name);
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
        if (rowStarts) rowStarts->push_back(static_cast<size_t>(line.data() - text.data()));
        ++i;
    }
    result.Loaded = true;
    return result;
}
