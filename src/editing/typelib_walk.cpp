// SPDX-License-Identifier: MIT
#include "editing/typelib_walk.h"

#include "support/text.h"

// A subkey's own name is checked before its children are searched. A match deeper under an earlier
// sibling wins over a later sibling. `failed` is only ever set here, never cleared, so the caller
// must start it false.
std::string FindSubKey(const RegistryKeys& registry, const std::string& path, std::string_view name,
                       bool& failed) {
    const auto subKeys = registry.SubKeys(path);
    if (!subKeys) {
        failed = true;
        return "-";
    }
    const std::string sought = LowerText(name);
    for (const std::string& sub : *subKeys) {
        const std::string subPath = path + "\\" + sub;
        if (LowerText(sub) == sought) return subPath;
        std::string found = FindSubKey(registry, subPath, name, failed);
        // A read failure anywhere below ends every level of the search at once, with "-".
        if (failed) return "-";
        if (found != "-") return found;
    }
    return "-";
}

TypeLibListing ListTypeLibraries(const RegistryKeys& registry) {
    TypeLibListing listing;
    const auto guids = registry.SubKeys("TypeLib");
    // A missing TypeLib key gives an empty listing that still counts as complete. A failure
    // further down clears `complete` instead.
    if (!guids) return listing; // no TypeLib key: nothing is registered
    // Returns a copy of the listing marked incomplete, keeping every entry pushed so far.
    auto fail = [&listing] {
        listing.complete = false;
        return listing;
    };
    for (const std::string& guid : *guids) {
        if (guid.empty()) continue;
        const std::string guidPath = "TypeLib\\" + guid;
        const auto versions = registry.SubKeys(guidPath);
        if (!versions) return fail();
        for (const std::string& version : *versions) {
            if (version.empty()) continue;
            const std::string versionPath = guidPath + "\\" + version;
            const auto description = registry.DefaultValue(versionPath);
            if (!description) return fail();
            // A version key without a default value is accepted. One whose default is not text
            // stops the walk.
            if (description->type != RegistryValue::Type::None && !description->IsText()) return fail();
            bool failed = false;
            // Example: TypeLib\{G}\1.0 with default "My Lib" and a subkey 0\WIN32 whose default is
            // "C:\a.dll" gives {"C:\a.dll", "{G}", "My Lib"}, found through
            // TypeLib\{G}\1.0\0\WIN32.
            std::string fileKey = FindSubKey(registry, versionPath, "Win32", failed);
            if (failed) return fail();
#ifndef _WIN32
            // Linux: a 64-bit Wine prefix registers its type libraries under "win64" keys only,
            // so a version without any Win32 key is looked up once more for one of those.
            if (fileKey == "-") fileKey = FindSubKey(registry, versionPath, "win64", failed);
            if (failed) return fail();
#endif
            if (fileKey == "-") continue;
            const auto file = registry.DefaultValue(fileKey);
            if (!file) return fail();
            TAXObj entry{file->IsText() ? file->text : "Nothing !!!", guid, description->text};
            // Only a file key whose default text is empty is dropped. A non-text default is kept
            // as "Nothing !!!".
            if (entry.FileName.empty()) continue;
            listing.entries.push_back(std::move(entry));
        }
    }
    return listing;
}
