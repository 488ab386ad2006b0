// SPDX-License-Identifier: MIT
// Whole-file access to the working copy and edits confined to one of its sections. An edit
// gives, byte for byte, what the same profile writes on the whole file would give, while
// parsing only that section.
#pragma once

#include "file_io/file_io.h"
#include "support/ini_profile.h"
#include "support/ini_scan.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The file's bytes; empty for a missing file; nothing when it exists but cannot be read.
std::optional<std::string> ReadWorkingCopy(const std::string& path);

// Replaces the file's content with `bytes` (atomically, as FileKind::WorkingCopy says: flushed
// to disk before the store returns, so a group switch that returned has its edits on disk).
bool WriteWorkingCopy(const std::string& path, std::string bytes);

// Reads and writes keys of one section of a file's bytes, which must outlive it. Only the
// section's own bytes are parsed and copied: those of the section when it exists with a header
// line, those that the first write adds when it does not exist yet. Only a section without a
// header line (the lines before the first header) is edited in a copy of the whole text.
class SectionEdit {
public:
    SectionEdit(std::string_view bytes, std::string_view section);
    // The same for a caller that has found the section already: `found` must be what
    // ini::FindSection(bytes, section) gives.
    SectionEdit(std::string_view bytes, std::string_view section, const std::optional<ini::Section>& found);

    IniString Read(std::string_view key, std::string_view defaultValue) const;
    void Write(std::string_view key, std::string_view value);
    bool Changed() const { return doc_.Changed(); }
    // The whole file with the edits applied.
    std::string Result() const;

    // True when every edit stays inside the section: it was found with its header line, or it
    // was absent and has been written, so it now ends the text. The whole file is then the
    // concatenation of Pieces(): the bytes before the section as they were, a line end when
    // the section was added after a last line without one, the section, and the bytes after
    // it as they were.
    bool Confined() const { return confined_; }
    std::array<std::string_view, 4> Pieces() const { return {prefix_, joint_, doc_.Bytes(), tail_}; }
    const std::string& Section() const { return doc_.Bytes(); }
    // The section's bytes in the text given, before any edit (empty for an added section).
    std::string_view Before() const { return before_; }

private:
    std::string_view prefix_, joint_, before_, tail_;
    std::string_view absentFrom_; // the whole text while the section is absent and unwritten
    bool pending_ = false;        // the section is absent and nothing has been written yet
    bool confined_ = false;
    IniDocument doc_;
    std::string section_;
};
