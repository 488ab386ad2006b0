// SPDX-License-Identifier: MIT
// The list of registered type libraries, read from the registry's classes root: one entry per
// library version that has a "Win32" file key somewhere below it (on Linux, where a 64-bit
// Wine prefix has none, a "win64" key stands in for it).
#pragma once

#include "platform/registry.h"

#include <string>
#include <string_view>
#include <vector>

struct TAXObj {
    std::string FileName;    // the Win32 (or win64) key's default text, or "Nothing !!!"
    std::string Guid;        // the library's key name under TypeLib: the identifier handed back
    std::string Description; // the version key's default text; also the list line's text
};

struct TypeLibListing {
    std::vector<TAXObj> entries;
    // False when a read failed part-way (a damaged key, a description that is not text): the
    // walk stopped there and `entries` holds what was listed before.
    bool complete = true;
};

TypeLibListing ListTypeLibraries(const RegistryKeys& registry);

// Depth-first search below `path` for a subkey named `name` (letter case ignored): the path of
// the first one found in enumeration order, or "-" when there is none. `failed` is set when a
// key on the way could not be read; the search then ends with "-".
std::string FindSubKey(const RegistryKeys& registry, const std::string& path, std::string_view name,
                       bool& failed);
