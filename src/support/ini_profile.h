// SPDX-License-Identifier: MIT
// The INI profile layer: reads and writes that give, byte for byte, what the Windows profile
// functions give, and leave every byte outside the changed line as it was. Reads always see
// what is on disk now; writes replace the file atomically (temporary file beside it, renamed
// over it, permissions kept) and leave it untouched on failure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini {
struct Section;
}

struct IniString {
    std::string value;
    bool found = false; // false when the key was absent with an empty default, or present and empty
};

// The value of `key` in `section`, or the default as the profile functions give it.
IniString ReadIniString(std::string_view section, std::string_view key, std::string_view defaultValue,
                        const std::string& path);
// Writes key=value; false when the file could not be written (it is then unchanged). A write
// that a later read could not tell apart from the present value leaves the file untouched. A line
// break inside the section, key or value is written as one SPACE, so a write never adds lines.
bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path);
// Section names in file order, as spelled, trimmed, duplicates kept, the empty name left out.
std::vector<std::string> IniSectionNames(const std::string& path);
// Replaces the lines of the first section of that name (header kept) by `lines`, each ending in
// CR LF (a line break inside one becomes a SPACE); appends the section when absent.
bool WriteIniSection(std::string_view section, const std::vector<std::string>& lines,
                     const std::string& path);

// One parsed copy of a file: several reads and writes in memory, then one write to disk.
// The bytes it saves equal what the same writes made one by one with WriteIniString and
// WriteIniSection would give.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string bytes);
    // Reads the file; nothing when it exists but cannot be read. A missing file gives an empty document.
    static std::optional<IniDocument> Load(const std::string& path);

    IniString Read(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    void Write(std::string_view section, std::string_view key, std::string_view value);
    void WriteSection(std::string_view section, const std::vector<std::string>& lines);
    std::vector<std::string> SectionNames() const;

    const std::string& Bytes() const;
    bool Changed() const; // any write changed the bytes since load
    // Writes the bytes to `path` atomically when changed (always when `force`); false on failure.
    bool Save(const std::string& path, bool force = false) const;

private:
    // The section of the last read or write. It stays the first section of its name, at the same
    // offset, because a write changes no byte before the body of the section it writes and every
    // write moves the hint to its own section; so a run of reads and writes of one section finds
    // it without scanning the file again. Reads update it too: a document is used by one thread
    // at a time.
    struct SectionHint {
        std::string name;
        std::size_t headerStart = 0;
        bool valid = false;
    };

    std::optional<ini::Section> Locate(std::string_view section) const;
    void Remember(std::string_view name, std::size_t headerStart) const;

    std::string bytes_;
    bool changed_ = false;
    mutable SectionHint hint_;
};
