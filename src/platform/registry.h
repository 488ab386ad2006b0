// SPDX-License-Identifier: MIT
// Read-only view of HKEY_CLASSES_ROOT for the type-library list. On Windows it is the
// registry itself; elsewhere it is registry files in the text format of regedit exports and
// of Wine's system.reg and user.reg. A file damaged part-way gives the keys before the damage; the key
// that was being read when the damage was met cannot be read at all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RegistryValue {
    enum class Type { None, String, ExpandString, MultiString, Dword, Qword, Binary, Other };
    Type type = Type::None; // None: the key has no such value
    std::string text;       // the text of a String or ExpandString (UTF-8), else empty
    bool IsText() const { return type == Type::String || type == Type::ExpandString; }
};

class RegistryKeys {
public:
    virtual ~RegistryKeys() = default;
    // Subkey names of a key below HKEY_CLASSES_ROOT ("TypeLib\{...}\1.0"), in the order the
    // registry enumerates them; nothing when the key is absent or cannot be read.
    virtual std::optional<std::vector<std::string>> SubKeys(std::string_view path) const = 0;
    // The key's default value (Type::None when it has none); nothing when the key is absent
    // or cannot be read.
    virtual std::optional<RegistryValue> DefaultValue(std::string_view path) const = 0;
};

// Where a classes root was read from, so that an empty list can say why it is empty.
struct RegistrySource {
    enum class Kind {
        Given,      // keys handed in as they are
        System,     // the operating system's own registry
        File,       // the one file named by $FILTER_CFG_REGISTRY
        WinePrefix, // a Wine prefix: its system.reg, with its user.reg laid over it
    };
    Kind kind = Kind::Given;
    std::string location;          // the file, or the prefix folder (empty when none can be named)
    std::vector<std::string> read; // the files found and read, in the order they were laid over
    std::string error;             // the system's reason when a file that exists could not be read
};

struct ClassesRoot {
    ClassesRoot() = default;
    // Keys handed in directly (RegistrySource::Kind::Given).
    ClassesRoot(std::unique_ptr<RegistryKeys> given) : keys(std::move(given)) {}
    std::unique_ptr<RegistryKeys> keys; // never null once opened: a root read from nothing is empty
    RegistrySource source;
};

// The registry's classes root. On Linux: the file $FILTER_CFG_REGISTRY when set, else the Wine
// prefix ${WINEPREFIX:-~/.wine}: its system.reg (the machine's classes) with its user.reg (the
// user's own, under Software\Classes) laid over it, as Windows merges the two. Missing or
// unreadable files have no keys.
ClassesRoot OpenClassesRoot();

// Parses a registry file's bytes ("REGEDIT4", "Windows Registry Editor Version 5.00" in
// UTF-16LE or UTF-8, or "WINE REGISTRY Version 2"). Keys outside the classes root are left out.
std::unique_ptr<RegistryKeys> ParseRegistryText(std::string_view bytes);
// Several registry files as one classes root, each laid over the ones before it: the keys of
// all of them, a key's default value from the last file that sets it. Damage in one file ends
// the reading of that file only.
std::unique_ptr<RegistryKeys> ParseRegistryTexts(const std::vector<std::string_view>& files);
