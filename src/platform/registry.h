// SPDX-License-Identifier: MIT
// Read-only view of HKEY_CLASSES_ROOT for the type-library list. On Windows it is the
// registry itself; elsewhere it is a registry file in the text format of regedit exports and
// of Wine's system.reg. A file damaged part-way gives the keys before the damage; the key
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

// The registry's classes root. On Linux: the file $FILTER_CFG_REGISTRY when set, else
// ${WINEPREFIX:-~/.wine}/system.reg; a missing or unreadable file has no keys.
std::unique_ptr<RegistryKeys> OpenClassesRoot();
// The file OpenClassesRoot reads on this platform (empty where the real registry is used).
std::string RegistryFilePath();

// Parses a registry file's bytes ("REGEDIT4", "Windows Registry Editor Version 5.00" in
// UTF-16LE or UTF-8, or "WINE REGISTRY Version 2"). Keys outside the classes root are left out.
std::unique_ptr<RegistryKeys> ParseRegistryText(std::string_view bytes);
