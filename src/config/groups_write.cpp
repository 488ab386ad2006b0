// SPDX-License-Identifier: MIT
// Storing a group into its section and removing a group section.
#include "config/group_section.h"
#include "config/groups.h"
#include "config/working_copy.h"
#include "file_io/file_io.h"
#include "support/ini_scan.h"
#include "support/text.h"

#include <optional>

namespace {

// A format line has no escape, so a TAB or a line break inside a cell would split its fields or
// its line: each one (CR LF counted as one) becomes a single space.
std::string CellText(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
        text.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
    }
    return text;
}

bool IsChecked(std::string_view cell) {
    return LowerText(cell) == "true";
}

std::string FormatLineText(const FormatLineRow& row) {
    return "Format_" + UpperText(CellText(row.Format)) + "=" + CellText(row.App) + "\t" +
           CellText(row.Params) + "\t" + CellText(row.Desc);
}

// Writes the single keys of the group into its section, in the order the group pages list them.
void WriteGroupKeys(SectionEdit& keys, const GroupData& g) {
    for (size_t k = 0; k < g.Pattern.size(); ++k) {
        if (g.Pattern[k].empty()) continue;
        keys.Write(k == 0 ? std::string("StartFile") : "StartFile_" + IntText(static_cast<int32_t>(k + 1)),
                   g.Pattern[k]);
    }
    const bool common = UpperText(g.Ext) == "COMMONCONV";
    bool viewerDefault = false, thumbDefault = false;
    if (!common) {
        keys.Write("HeaderSize", IntText(g.HS));
        keys.Write("Resolution", IntText(g.Res));
        keys.Write("PageCount", g.PCount);
        // No chosen fit type means the file holds a value the list cannot show: it stays as it
        // is, so an unedited group keeps it and reads back the same.
        if (g.FT >= 0 && g.FT <= 3) keys.Write("Fitpage", IntText(g.FT));
        keys.Write("Width", IntText(g.DWE));
        keys.Write("Height", IntText(g.DHE));
        keys.Write("PreferredThumbnailType", g.PTT >= 0 && g.PTT <= 3 ? kThumbTypeItems[g.PTT] : "");
        keys.Write("DisableThumbnails", BoolToYesNo(g.DTE));
        keys.Write("DisableFullTextSearch", BoolToYesNo(g.DFTE));
        keys.Write("DisableViewer", BoolToYesNo(g.DVE));
        // When several rows are marked the last one wins, and a new key lands where its first write
        // put it: writing each key once, in the order of its first mark, leaves the same bytes as
        // writing every mark in turn.
        std::optional<std::string> viewerMark, thumbMark;
        bool thumbFirst = false;
        int activeX = 0; // ActiveX rows so far: the line number skips them
        for (size_t row = 0; row < g.FS.size(); ++row) {
            const FormatLineRow& r = g.FS[row];
            const bool isActiveX = LowerText(r.Format) == "activex";
            activeX += isActiveX;
            if (!IsChecked(r.Def) && !IsChecked(r.DefThumb)) continue;
            const std::string mark =
                isActiveX ? std::string("ActiveX") : IntText(static_cast<int32_t>(row) - activeX);
            if (IsChecked(r.Def)) viewerMark = mark;
            if (IsChecked(r.DefThumb)) {
                thumbFirst = thumbFirst || (!thumbMark && !viewerMark);
                thumbMark = mark;
            }
        }
        if (thumbFirst) keys.Write("DefaultForThumbnail", *thumbMark);
        if (viewerMark) keys.Write("Default", *viewerMark);
        if (thumbMark && !thumbFirst) keys.Write("DefaultForThumbnail", *thumbMark);
        viewerDefault = viewerMark.has_value();
        thumbDefault = thumbMark.has_value();
    }
    // Without a marked row a numbered default stays (it may name a line the grid cannot show);
    // any other value is emptied so that the rebuild drops it.
    for (const auto& [key, written] :
         {std::pair{"Default", viewerDefault}, {"DefaultForThumbnail", thumbDefault}}) {
        if (written) continue;
        const std::string value = keys.Read(key, "").value;
        if (value.empty() || !IsAllDigits(value)) keys.Write(key, "");
    }
}

struct LineView {
    std::string_view content;
    std::string_view end; // CR LF, CR, LF or nothing
};

// The group section rebuilt: header upper-cased, stale format lines, default-valued lines and
// empty lines dropped, the grid's format lines and one empty line appended, all ending in CR LF.
std::string RebuildSection(std::string_view section, const std::vector<FormatLineRow>& rows) {
    std::string out;
    out.reserve(section.size() + rows.size() * 64 + 16);
    size_t start = 0;
    bool header = true;
    while (start < section.size()) {
        size_t end = start;
        while (end < section.size() && section[end] != '\r' && section[end] != '\n')
            ++end;
        const std::string_view line = section.substr(start, end - start);
        if (end < section.size() && section[end] == '\r' && end + 1 < section.size() &&
            section[end + 1] == '\n')
            ++end;
        start = end + 1;
        if (header) {
            out += UpperText(line);
            out += "\r\n";
            header = false;
            continue;
        }
        if (line.empty() || IsDefaultValuedLine(line)) continue;
        if (LowerText(line).find("format_") != std::string::npos && TrimBlanks(line).rfind(';', 0) != 0)
            continue;
        out.append(line).append("\r\n");
    }
    for (const FormatLineRow& row : rows)
        out.append(FormatLineText(row)).append("\r\n");
    out += "\r\n";
    return out;
}

} // namespace

SaveResult SaveOption(const std::string& path, const GroupData& group, bool listHasEntries,
                      std::string_view section, SectionIndex* index) {
    SaveResult result;
    if (!listHasEntries || group.Ext.empty()) return result;
    // The file is replaced by a new one, never opened for writing, so its bytes may stay mapped
    // while the new file is written from them.
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    if (file.status == FileRead::Status::Failed) { // never overwritten
        result.Failed = true;
        return result;
    }
    const std::string_view original = file.View();
    const std::string_view name =
        !section.empty() && UpperText(section) == group.Ext ? section : std::string_view(group.Ext);

    SectionEdit keys(original, name,
                     index ? index->Find(path, file, name) : ini::FindSection(original, name));
    WriteGroupKeys(keys, group);

    // The usual case: the group's section was found with its header, or it was added at the end,
    // so the keys went into it and the rest of the file is unchanged. The section alone is then
    // checked and rebuilt (it holds no other header line, so it is bounded exactly as in the
    // whole text), and the file is written from its parts without joining them. Any other shape
    // takes the general path over the whole text below.
    if (keys.Confined()) {
        const std::string& edited = keys.Section();
        const auto found = FindGroupSection(edited, name);
        if (found && found->headerStart == 0 && found->end == edited.size()) {
            // Before the section, a line end it may need, the section, after it.
            const auto pieces = keys.Pieces();
            // The section's bytes before and after, at its place in the file.
            const auto step = [&](std::string_view made) {
                return StoreStep{
                    pieces[0].size(), std::string(keys.Before()), std::string(pieces[1]).append(made), {}};
            };
            if (UpperText(found->name) != group.Ext) {
                if (edited != keys.Before()) {
                    if (WritePiecesAtomic(path, {pieces[0], pieces[1], edited, pieces[3]},
                                          FileKind::WorkingCopy, &file)
                            .ok) {
                        result.Step = step(edited);
                        if (index) index->Follow(path, file, *result.Step);
                    } else
                        result.Failed = true;
                }
                result.Message = kInvalidIniRecordMessage;
                return result;
            }
            const std::string rebuilt = RebuildSection(edited, group.FS);
            result.Written = rebuilt == keys.Before() ||
                             WritePiecesAtomic(path, {pieces[0], pieces[1], rebuilt, pieces[3]},
                                               FileKind::WorkingCopy, &file)
                                 .ok;
            result.Failed = !result.Written;
            if (result.Written && rebuilt != keys.Before()) {
                result.Step = step(rebuilt);
                if (index) index->Follow(path, file, *result.Step);
            }
            // Only the section's own lines changed, and a section that was absent now ends the
            // file on lines of its own, so what its lines list alone is what they list in the
            // whole file. The list is known without reading the file when the section lists
            // what it listed before (a rebuild may drop a line that reads as a header), or
            // when it was added.
            if (result.Written) {
                GroupList listed = ListGroups(rebuilt);
                if (keys.Before().empty())
                    result.Listed = std::move(listed);
                else if (listed == ListGroups(keys.Before()))
                    result.Listed = GroupList();
            }
            return result;
        }
    }

    std::string text = keys.Result();
    // The section the keys went to is rebuilt; it must be the group's own section, named as the
    // extension field is (upper case) and opened by a header line at the first column.
    const auto found = FindGroupSection(text, name);
    if (!found || UpperText(found->name) != group.Ext) {
        if (text != original && !WriteWorkingCopy(path, std::move(text))) result.Failed = true;
        result.Message = kInvalidIniRecordMessage;
        return result;
    }
    // The section ends where the next section's header line starts, so a bracketed name in a
    // value or comment never cuts it short.
    std::string rebuilt = std::string(std::string_view(text).substr(0, found->headerStart));
    rebuilt += RebuildSection(
        std::string_view(text).substr(found->headerStart, found->end - found->headerStart), group.FS);
    rebuilt.append(std::string_view(text).substr(found->end));
    result.Written = rebuilt == original || WriteWorkingCopy(path, std::move(rebuilt));
    result.Failed = !result.Written;
    return result;
}

std::optional<std::string> SpelledSectionName(const std::string& path, std::string_view listedName) {
    const std::optional<std::string> text = ReadWorkingCopy(path);
    if (!text) return std::nullopt;
    for (const std::string& name : IniDocument(*text).SectionNames())
        if (UpperText(name) == listedName) return name;
    return std::nullopt;
}

std::string SectionDeletedPlain(std::string text, std::string_view name) {
    IniDocument doc(std::move(text));
    // The marker is written whole, however long the name.
    doc.WriteSection(name, {";Removed section - " + std::string(name)});
    std::string result = doc.Bytes();
    // The header goes too, whatever its letter case, so the group is no longer listed: the
    // bracketed name is cut from its line, the line break stays.
    if (const auto section = ini::FindSection(result, name); section && section->hasHeader) {
        const ini::Line line = ini::LineAt(result, section->headerStart);
        const std::string_view content =
            std::string_view(result).substr(line.start, line.contentEnd - line.start);
        const size_t open = content.find('[');
        const size_t close = content.rfind(']');
        if (open != std::string_view::npos && close != std::string_view::npos && close > open)
            result.erase(line.start + open, close - open + 1);
    }
    return result;
}

bool DelSection(const std::string& path, std::string_view name, std::optional<StoreStep>* made,
                SectionIndex* index) {
    // The file is replaced by a new one, never opened for writing, so its bytes may stay mapped
    // while the new file is written from them.
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    if (file.status == FileRead::Status::Failed) return false;
    const std::string_view text = file.View();
    SectionDeletion deleted = index && ini::IsOneLine(name)
                                  ? SectionDeleted(text, name, index->Find(path, file, name))
                                  : SectionDeleted(text, name);
    if (!WritePiecesAtomic(path, {deleted.before, deleted.section, deleted.after}, FileKind::WorkingCopy,
                           &file)
             .ok)
        return false;
    if (made || index) {
        const size_t offset = deleted.before.size();
        StoreStep step{offset,
                       std::string(text.substr(offset, text.size() - offset - deleted.after.size())),
                       std::move(deleted.section),
                       {}};
        if (index) index->Follow(path, file, step);
        if (made) *made = std::move(step);
    }
    return true;
}
