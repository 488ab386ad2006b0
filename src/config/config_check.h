// SPDX-License-Identifier: MIT
// A read-only check of a plugin configuration: the mistakes that the viewer plugin works around
// without a word (a typo in a key, an extension that two groups claim, a converter that is not
// there), each with its line, its group, what is wrong and what the plugin will do about it.
// It reads the bytes as the group loader and the profile functions read them and writes nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class FindingKind {
    DuplicateExtension,       // an extension that an earlier group claims already
    SeveralViewerDefaults,    // a second `Default` line in one group
    SeveralThumbnailDefaults, // a second `DefaultForThumbnail` line in one group
    MissingConverter,         // a format line whose converter cannot be found
    UnknownPlaceholder,       // a %word% in Parameters that the placeholder menu does not know
    UnknownKey,               // a key that no reader of the file uses
    DuplicateSection,         // a section whose name an earlier section has
    NoExtensions,             // a group section that names no extension
};

struct Finding {
    FindingKind kind;
    size_t line = 0;         // in the file, from 1
    std::string group;       // the section's name as spelled in the file (the group list shows
                             // it upper-cased)
    std::string text;        // what is wrong
    std::string consequence; // what the plugin will do about it
    int row = -1;            // the format line's row in the group's grid, -1 when none
    // What `text` and `consequence` quote (words of the file, line numbers), in the order of
    // %1, %2, ... of the one wording each kind has (config_check.cpp): a window puts them into
    // the same sentences in its own language.
    std::vector<std::string> values;
    bool operator==(const Finding&) const = default;
};

// Every finding of the configuration `text`, in the order of their lines. `hostPath` is the
// host folder that "%tcc%" in an application stands for.
std::vector<Finding> CheckConfiguration(std::string_view text, const std::string& hostPath);

// Told how far a check has come: `done` bytes of `total` looked at. It answers false to stop
// the check.
using CheckProgress = std::function<bool(size_t done, size_t total)>;

// The same, telling `progress` before each section; nothing when it stopped the check.
std::optional<std::vector<Finding>> CheckConfiguration(std::string_view text, const std::string& hostPath,
                                                       const CheckProgress& progress);

// The same for the file at `path`; nothing when it is missing or cannot be read (`error` then
// holds the system's reason).
std::optional<std::vector<Finding>>
CheckConfigurationFile(const std::string& path, const std::string& hostPath, std::string* error = nullptr);

// The findings of one group (its name in any letter case, as the profile functions compare it),
// and of one of its format line rows.
std::vector<Finding> FindingsOfGroup(const std::vector<Finding>& findings, std::string_view group);
std::vector<Finding> FindingsOfRow(const std::vector<Finding>& findings, std::string_view group, int row);

// One line for a reader: "FILE:LINE: [GROUP] what: what the plugin will do".
std::string FindingLine(const Finding& finding, std::string_view file);
