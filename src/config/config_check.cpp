// SPDX-License-Identifier: MIT
#include "config/config_check.h"

#include "config/converter.h"
#include "config/groups.h"
#include "config/placeholders.h"
#include "file_io/file_io.h"
#include "support/ini_scan.h"
#include "support/text.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// The keys that the group loader or the viewer plugin reads from a group section; format lines
// and the numbered header patterns (StartFile_2, ...) are recognised by their form.
constexpr std::string_view kGroupKeys[] = {"Extensions",
                                           "StartFile",
                                           "HeaderSize",
                                           "Resolution",
                                           "PageCount",
                                           "Fitpage",
                                           "Width",
                                           "Height",
                                           "PreferredThumbnailType",
                                           "DisableThumbnails",
                                           "DisableFullTextSearch",
                                           "DisableViewer",
                                           "Default",
                                           "DefaultForThumbnail"};

// The sentences of each kind of finding, with %1, %2, ... for its values. A window that shows
// the findings in another language keeps the same sentences and values.
struct Wording {
    const char* text;
    const char* consequence;
};

Wording WordingOf(FindingKind kind) {
    switch (kind) {
    case FindingKind::DuplicateExtension:
        return {"extension %1 is also in [%2] on line %3", "the plugin uses [%2] for it"};
    case FindingKind::SeveralViewerDefaults:
        return {"more than one viewer default (Default)", "the plugin uses the one on line %1"};
    case FindingKind::SeveralThumbnailDefaults:
        return {"more than one thumbnail default (DefaultForThumbnail)",
                "the plugin uses the one on line %1"};
    case FindingKind::MissingConverter:
        return {"converter \"%1\" not found", "the plugin cannot run this format line"};
    case FindingKind::UnknownPlaceholder:
        return {"unknown placeholder %1 in Parameters", "the plugin hands it to the converter as written"};
    case FindingKind::UnknownKey:
        return {"unknown key %1", "no reader uses it; the plugin ignores the line"};
    case FindingKind::DuplicateSection:
        return {"section [%1] again, first on line %2",
                "the plugin reads the first one only and ignores this one"};
    case FindingKind::NoExtensions:
        return {"section without extensions", "the plugin uses it for no file"};
    }
    return {"", ""};
}

// `wording` with each %N replaced by values[N-1] in one pass: a value that holds "%2" stays as
// it is.
std::string Filled(std::string_view wording, const std::vector<std::string>& values) {
    std::string filled;
    for (size_t i = 0; i < wording.size(); ++i) {
        const char c = wording[i];
        if (c == '%' && i + 1 < wording.size() && wording[i + 1] >= '1' && wording[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(wording[i + 1] - '1');
            if (n < values.size()) {
                filled += values[n];
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && ini::NamesEqual(text.substr(0, prefix.size()), prefix);
}

bool IsKnownGroupKey(std::string_view key) {
    for (std::string_view known : kGroupKeys)
        if (ini::NamesEqual(key, known)) return true;
    if (StartsWithFolded(key, "format_")) return true;
    if (StartsWithFolded(key, "startfile_") && key.size() > 10)
        return std::all_of(key.begin() + 10, key.end(), [](char c) { return c >= '0' && c <= '9'; });
    return false;
}

bool IsCommonSection(std::string_view name) {
    return ini::NamesEqual(name, "General") || ini::NamesEqual(name, "Thumbnails") ||
           ini::NamesEqual(name, "searchdata");
}

// Section names compare as the profile functions compare them: A-Z folded, every other byte as is.
std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return folded;
}

// Line numbers of byte offsets; lines end where the group loader ends them (CR LF, CR or LF).
class LineNumbers {
public:
    explicit LineNumbers(std::string_view text) {
        for (size_t pos = 0; pos < text.size(); pos = ini::LineAt(text, pos).end)
            starts_.push_back(pos);
    }
    size_t Of(size_t offset) const {
        return static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                   starts_.begin());
    }

private:
    std::vector<size_t> starts_;
};

class Checker {
public:
    Checker(std::string_view text, const std::string& hostPath)
        : text_(text), hostPath_(hostPath), lines_(text) {}

    std::optional<std::vector<Finding>> Run(const CheckProgress& progress = {}) {
        for (auto header = ini::NextHeader(text_, 0); header; header = ini::NextHeader(text_, header->end)) {
            if (progress && !progress(header->start, text_.size())) return std::nullopt;
            const ini::Section section = ini::SectionFrom(text_, *header);
            CheckSection(section);
        }
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        if (progress) progress(text_.size(), text_.size());
        return std::move(findings_);
    }

private:
    void Add(FindingKind kind, size_t offset, const ini::Section& section, std::vector<std::string> values,
             int row = -1) {
        const Wording wording = WordingOf(kind);
        findings_.push_back({kind, lines_.Of(offset), std::string(section.name), Filled(wording.text, values),
                             Filled(wording.consequence, values), row, std::move(values)});
    }

    std::string LineOf(size_t offset) const { return std::to_string(lines_.Of(offset)); }

    void CheckSection(const ini::Section& section) {
        const std::string name(section.name);
        if (TrimBlanks(name).empty()) {
            // The profile functions take an empty name for the lines before the first header:
            // nothing can read this section.
            Add(FindingKind::NoExtensions, section.headerStart, section, {});
            return;
        }
        const auto [first, isFirst] = firstHeader_.emplace(FoldedName(name), section.headerStart);
        if (!isFirst) {
            Add(FindingKind::DuplicateSection, section.headerStart, section, {name, LineOf(first->second)});
            return;
        }
        if (IsCommonSection(name)) return;
        const std::optional<ini::KeyLine> extensions = CheckKeys(section);
        if (!ini::NamesEqual(name, "COMMONCONV")) CheckExtensions(section, extensions);
        CheckFormatLines(section);
    }

    // Reports the keys that nothing reads and the second lines of the default keys; gives the
    // Extensions line that a read of that key finds.
    std::optional<ini::KeyLine> CheckKeys(const ini::Section& section) {
        std::optional<ini::KeyLine> extensions;
        std::vector<size_t> viewerDefaults, thumbDefaults;
        for (size_t pos = section.bodyStart; pos < section.end;) {
            const ini::Line line = ini::LineAt(text_, pos);
            pos = line.end;
            const std::string_view content = text_.substr(line.start, line.contentEnd - line.start);
            const std::string_view trimmed = ini::TrimName(content);
            const size_t equals = content.find('=');
            if (trimmed.empty() || trimmed.front() == ';' || equals == std::string_view::npos) continue;
            const std::string_view key = ini::KeyName(content.substr(0, equals));
            if (key.empty()) continue;
            if (!extensions && ini::NamesEqual(key, "Extensions"))
                extensions = ini::KeyLine{line, key, content.substr(equals + 1), true};
            if (ini::NamesEqual(key, "Default")) viewerDefaults.push_back(line.start);
            if (ini::NamesEqual(key, "DefaultForThumbnail")) thumbDefaults.push_back(line.start);
            if (!IsKnownGroupKey(key)) Add(FindingKind::UnknownKey, line.start, section, {std::string(key)});
        }
        // The profile functions read the first line of a key; later ones are never seen.
        for (size_t i = 1; i < viewerDefaults.size(); ++i)
            Add(FindingKind::SeveralViewerDefaults, viewerDefaults[i], section, {LineOf(viewerDefaults[0])});
        for (size_t i = 1; i < thumbDefaults.size(); ++i)
            Add(FindingKind::SeveralThumbnailDefaults, thumbDefaults[i], section, {LineOf(thumbDefaults[0])});
        return extensions;
    }

    // The group's extensions are the items of its Extensions key when that is not empty, as the
    // loader takes them, else those of its name. Groups are looked up in file order, so the
    // first group that claims an extension is the one the plugin uses for it.
    void CheckExtensions(const ini::Section& section, const std::optional<ini::KeyLine>& key) {
        std::string_view list = section.name;
        size_t at = section.headerStart;
        if (key) {
            const std::string_view value = ini::ValueOf(key->rawValue);
            if (!TrimBlanks(value).empty()) {
                list = value;
                at = key->line.start;
            }
        }
        std::unordered_set<std::string> own;
        while (true) {
            const size_t bar = list.find('|');
            const std::string extension = UpperText(TrimBlanks(list.substr(0, bar)));
            if (!extension.empty() && own.insert(extension).second) {
                const auto [owner, claimed] =
                    owners_.emplace(extension, Owner{std::string(section.name), at});
                if (!claimed)
                    Add(FindingKind::DuplicateExtension, at, section,
                        {extension, owner->second.group, LineOf(owner->second.offset)});
            }
            if (bar == std::string_view::npos) break;
            list.remove_prefix(bar + 1);
        }
        if (own.empty()) Add(FindingKind::NoExtensions, at, section, {});
    }

    void CheckFormatLines(const ini::Section& section) {
        std::vector<size_t> starts;
        const FillResult loaded = LoadGroupSection(text_, section, section.name, GroupData{}, &starts);
        if (!loaded.Loaded) return;
        for (size_t i = 0; i < loaded.Data.FS.size(); ++i) {
            const FormatLineRow& row = loaded.Data.FS[i];
            const int r = static_cast<int>(i);
            // ActiveX lines name a type library, not a file; an application holding "|" lists
            // common converters, which the format-line test does not call missing either.
            if (LowerText(row.Format) != "activex" && row.App.find('|') == std::string::npos &&
                !Found(row.App))
                Add(FindingKind::MissingConverter, starts[i], section, {row.App}, r);
            for (std::string_view token : UnknownPlaceholders(row.Params))
                Add(FindingKind::UnknownPlaceholder, starts[i], section, {std::string(token)}, r);
        }
    }

    // Generated and hand-kept files name the same few converters in many groups: each is looked
    // up once.
    bool Found(const std::string& app) {
        const auto known = converters_.find(app);
        if (known != converters_.end()) return known->second;
        const bool found = ConverterFound(app, hostPath_);
        converters_.emplace(app, found);
        return found;
    }

    struct Owner {
        std::string group;
        size_t offset;
    };

    std::string_view text_;
    const std::string& hostPath_;
    LineNumbers lines_;
    std::vector<Finding> findings_;
    std::unordered_map<std::string, size_t> firstHeader_;
    std::unordered_map<std::string, Owner> owners_;
    std::unordered_map<std::string, bool> converters_;
};

} // namespace

std::vector<Finding> CheckConfiguration(std::string_view text, const std::string& hostPath) {
    return *Checker(text, hostPath).Run();
}

std::optional<std::vector<Finding>> CheckConfiguration(std::string_view text, const std::string& hostPath,
                                                       const CheckProgress& progress) {
    return Checker(text, hostPath).Run(progress);
}

std::optional<std::vector<Finding>> CheckConfigurationFile(const std::string& path,
                                                           const std::string& hostPath, std::string* error) {
    const FileRead file = ReadWholeFile(path);
    if (file.status != FileRead::Status::Ok) {
        if (error) *error = file.error;
        return std::nullopt;
    }
    return CheckConfiguration(file.bytes, hostPath);
}

std::vector<Finding> FindingsOfGroup(const std::vector<Finding>& findings, std::string_view group) {
    std::vector<Finding> of;
    for (const Finding& f : findings)
        if (ini::NamesEqual(ini::TrimName(f.group), ini::TrimName(group))) of.push_back(f);
    return of;
}

std::vector<Finding> FindingsOfRow(const std::vector<Finding>& findings, std::string_view group, int row) {
    std::vector<Finding> of;
    for (const Finding& f : FindingsOfGroup(findings, group))
        if (f.row == row) of.push_back(f);
    return of;
}

std::string FindingLine(const Finding& finding, std::string_view file) {
    return std::string(file) + ":" + std::to_string(finding.line) + ": [" + finding.group + "] " +
           finding.text + ": " + finding.consequence;
}
