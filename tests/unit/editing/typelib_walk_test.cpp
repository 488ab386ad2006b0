// SPDX-License-Identifier: MIT
#include "editing/typelib_walk.h"

#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads the whole fixture file in binary mode, so CR LF, NUL and UTF-16 bytes reach the parser as
// they are; a file that cannot be opened yields an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(FC_FIXTURES_DIR) + "/editing/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One "Guid | Description | FileName" line per entry, in listing order, so a single vector
// comparison checks both the values and the order of the walk.
std::vector<std::string> Lines(const TypeLibListing& listing) {
    std::vector<std::string> out;
    for (const TAXObj& e : listing.entries)
        out.push_back(e.Guid + " | " + e.Description + " | " + e.FileName);
    return out;
}

// Builds UTF-16LE text the way a regedit export stores it: the FF FE byte-order mark, then each
// byte followed by a zero byte. For example, "A" becomes FF FE 41 00. This is correct only for
// ASCII input, where each byte equals its code unit.
std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

// The fixture's four listed lines are also the count that the RegistryFile tests below expect from
// the same file.
TEST(TypeLibWalk, ListsEveryVersionWithItsWin32FileInEnumerationOrder) {
    const auto registry = ParseRegistryText(Fixture("wine_typelibs.reg"));
    const TypeLibListing listing = ListTypeLibraries(*registry);
    EXPECT_TRUE(listing.complete);
    // Keys enumerate by name without regard to case; the first language subkey ("0", not
    // "9") holds the file; a version without Win32 takes its win64 file (a 64-bit prefix); a
    // numeric file value gives "Nothing !!!"; keys outside the classes root do not count.
    EXPECT_EQ(Lines(listing),
              (std::vector<std::string>{
                  "{aaaa0000-0000-0000-0000-000000000001} | Sample Viewer Control | C:\\viewer\\lang0.ocx",
                  "{aaaa0000-0000-0000-0000-000000000001} | Sample Viewer Control | "
                  "%SystemRoot%\\viewer\\v11 \"new\".ocx",
                  "{BBBB0000-0000-0000-0000-000000000002} | No Win32 Library | C:\\x64only.dll",
                  "{CCCC0000-0000-0000-0000-000000000003} | Numeric File Library | Nothing !!!",
              }));
}

TEST(TypeLibWalk, ReadsUtf16RegeditExportsWithExpandableHexValues) {
    // The hex(2) value runs onto a second line after a trailing backslash and ends in a zero code
    // unit. The walk must join the lines, read the bytes as UTF-16LE and drop the terminator to
    // get "C:\a.tlb". The escaped quotes in the description are unescaped.
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\{E1}\\2.0]\r\n"
                             "@=\"Exported \\\"quoted\\\" Library\"\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\{E1}\\2.0\\0\\win32]\r\n"
                             "@=hex(2):43,00,3a,00,5c,00,61,00,2e,00,\\\r\n"
                             "  74,00,6c,00,62,00,00,00\r\n";
    const TypeLibListing listing = ListTypeLibraries(*ParseRegistryText(Utf16Le(text)));
    EXPECT_EQ(Lines(listing), (std::vector<std::string>{"{E1} | Exported \"quoted\" Library | C:\\a.tlb"}));
}

TEST(TypeLibWalk, DamagedOrWrongTypedRegistryEndsTheWalkKeepingWhatWasListed) {
    struct Case {
        const char* fixture;
        std::vector<std::string> lines;
    };
    // The walk stops at the first damaged or wrongly typed value but keeps the entries listed
    // before it. A binary file lists nothing.
    const Case cases[] = {
        // cut inside the second library's description
        {"truncated.reg", {"{11111111-0000-0000-0000-000000000000} | First Library | C:\\first.tlb"}},
        // the second library's description is a number: the third is never reached
        {"wrong_type.reg", {"{11111111-0000-0000-0000-000000000000} | First Library | C:\\first.tlb"}},
        {"binary.reg", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const TypeLibListing listing = ListTypeLibraries(*ParseRegistryText(Fixture(c.fixture)));
        EXPECT_EQ(Lines(listing), c.lines);
    }
    // Only these two fixtures are checked for an incomplete walk. The first line of each is still
    // listed, so `complete` is what tells a caller the list was cut short.
    EXPECT_FALSE(ListTypeLibraries(*ParseRegistryText(Fixture("wrong_type.reg"))).complete);
    EXPECT_FALSE(ListTypeLibraries(*ParseRegistryText(Fixture("truncated.reg"))).complete);
}

// A 64-bit Wine prefix registers its libraries under "win64" only: such a version is listed
// with that file, while a Win32 key anywhere below the version still wins over a win64 one.
TEST(TypeLibWalk, AVersionWithoutWin32TakesItsWin64File) {
    // Each registry text below is prefixed with "REGEDIT4\n" so it parses as a regedit export;
    // every case must still finish with `complete` set.
    const struct {
        const char* name;
        std::string keys;
        std::vector<std::string> lines;
    } cases[] = {
        {"win64 only",
         "[HKEY_CLASSES_ROOT\\TypeLib\\{A}\\1.0]\n@=\"Lib A\"\n"
         "[HKEY_CLASSES_ROOT\\TypeLib\\{A}\\1.0\\0\\win64]\n@=\"C:\\\\a64.dll\"\n",
         {"{A} | Lib A | C:\\a64.dll"}},
        {"Win32 under a later language wins over win64",
         "[HKEY_CLASSES_ROOT\\TypeLib\\{B}\\1.0]\n@=\"Lib B\"\n"
         "[HKEY_CLASSES_ROOT\\TypeLib\\{B}\\1.0\\0\\win64]\n@=\"C:\\\\b64.dll\"\n"
         "[HKEY_CLASSES_ROOT\\TypeLib\\{B}\\1.0\\9\\win32]\n@=\"C:\\\\b32.dll\"\n",
         {"{B} | Lib B | C:\\b32.dll"}},
        {"neither is skipped",
         "[HKEY_CLASSES_ROOT\\TypeLib\\{C}\\1.0]\n@=\"Lib C\"\n"
         "[HKEY_CLASSES_ROOT\\TypeLib\\{C}\\1.0\\0\\flags]\n@=\"0\"\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeLibListing listing = ListTypeLibraries(*ParseRegistryText("REGEDIT4\n" + c.keys));
        EXPECT_TRUE(listing.complete);
        EXPECT_EQ(Lines(listing), c.lines);
    }
}

// Neither an empty text nor a registry without a TypeLib key is damage: both list nothing and
// still report a complete walk.
TEST(TypeLibWalk, NoTypeLibKeyListsNothing) {
    for (const std::string text : {"", "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\CLSID\\{X}]\r\n@=\"x\"\r\n"}) {
        const TypeLibListing listing = ListTypeLibraries(*ParseRegistryText(text));
        EXPECT_TRUE(listing.entries.empty());
        EXPECT_TRUE(listing.complete);
    }
}

TEST(FindSubKey, SearchesDepthFirstIgnoringLetterCase) {
    const auto registry = ParseRegistryText("REGEDIT4\n"
                                            "[HKEY_CLASSES_ROOT\\K\\a\\deep\\WIN32]\n"
                                            "[HKEY_CLASSES_ROOT\\K\\b\\win32]\n"
                                            "[HKEY_CLASSES_ROOT\\L\\x]\n");
    // The flag is set only when the key the search starts from does not exist. A key that exists
    // but has no match returns "-" and leaves the flag false, as the "L" search shows.
    bool failed = false;
    // The match deep under the first subkey wins over the shallow one under the second.
    EXPECT_EQ(FindSubKey(*registry, "K", "Win32", failed), "K\\a\\deep\\WIN32");
    EXPECT_EQ(FindSubKey(*registry, "L", "Win32", failed), "-");
    EXPECT_FALSE(failed);
    EXPECT_EQ(FindSubKey(*registry, "Missing", "Win32", failed), "-");
    EXPECT_TRUE(failed);
}

// Pointing the override at a missing file gives an empty registry rather than an error. The
// variable is unset at the end so later tests see the default source.
TEST(RegistryFile, MissingFileHasNoKeys) {
    ::setenv("FILTER_CFG_REGISTRY", (std::string(FC_FIXTURES_DIR) + "/editing/no-such-file.reg").c_str(), 1);
    EXPECT_FALSE(OpenClassesRoot().keys->SubKeys("TypeLib").has_value());
    ::setenv("FILTER_CFG_REGISTRY", (std::string(FC_FIXTURES_DIR) + "/editing/wine_typelibs.reg").c_str(), 1);
    EXPECT_EQ(ListTypeLibraries(*OpenClassesRoot().keys).entries.size(), 4u);
    ::unsetenv("FILTER_CFG_REGISTRY");
}

// Where the list comes from: the override file alone, else the Wine prefix (WINEPREFIX, else
// ~/.wine) with the user's own registrations of user.reg laid over the machine's system.reg.
TEST(RegistryFile, ReadsTheOverrideElseThePrefixWithTheUsersRegistrations) {
    // The folder's end puts HOME, WINEPREFIX and FILTER_CFG_REGISTRY back as they were.
    const TestFolder folder;
    // Drops the folder path's trailing '/' so each case path, which begins with '/', joins it
    // without doubling the separator.
    const std::string root = folder.Path().substr(0, folder.Path().size() - 1);
    // Creates the parent folders first, because the prefix and home layouts below do not exist
    // yet.
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    const std::string machine = Fixture("wine_typelibs.reg");
    // A user.reg holds the user's whole registry; its classes are under Software\Classes.
    const std::string user =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-1\n\n"
        "[Software\\\\Classes\\\\TypeLib\\\\{aaaa0000-0000-0000-0000-000000000001}\\\\2.0] 1\n"
        "@=\"Sample Viewer Control 2\"\n"
        "[Software\\\\Classes\\\\TypeLib\\\\{aaaa0000-0000-0000-0000-000000000001}\\\\2.0\\\\0\\\\win32] 1\n"
        "@=\"C:\\\\user\\\\v2.ocx\"\n"
        "[Software\\\\Wine\\\\TypeLib\\\\{FFFF0000-0000-0000-0000-000000000009}\\\\1.0] 1\n"
        "@=\"Not in the user's classes\"\n";
    // Layout: the prefix has both system.reg and user.reg, the home prefix has only system.reg,
    // and the override sits at the root.
    write(root + "/prefix/system.reg", machine);
    write(root + "/prefix/user.reg", user);
    write(root + "/home/.wine/system.reg", machine);
    write(root + "/override.reg", machine);

    // `read` lists the files actually read, in order; `entries` is the number of libraries listed
    // from them.
    struct Case {
        const char* name;
        const char* override; // FILTER_CFG_REGISTRY, nullptr: unset
        const char* prefix;   // WINEPREFIX
        const char* home;     // HOME
        RegistrySource::Kind kind;
        std::string location;
        std::vector<std::string> read;
        size_t entries;
    };
    using K = RegistrySource::Kind;
    // The override wins even when a prefix is set. A missing override still counts as the file
    // source and falls back to nothing. The prefix case gives 5 entries: the machine's 4 plus the
    // user's version 2.0, because the user's key under Software\Wine is not a class registration.
    // Without WINEPREFIX, the home folder's .wine is used. A prefix with no system.reg reads
    // nothing.
    const Case cases[] = {
        {"override wins",
         "/override.reg",
         "/prefix",
         "/home",
         K::File,
         "/override.reg",
         {"/override.reg"},
         4},
        {"missing override", "/none.reg", "/prefix", "/home", K::File, "/none.reg", {}, 0},
        {"prefix with user registrations",
         nullptr,
         "/prefix",
         "/home",
         K::WinePrefix,
         "/prefix",
         {"/prefix/system.reg", "/prefix/user.reg"},
         5},
        {"home prefix",
         nullptr,
         nullptr,
         "/home",
         K::WinePrefix,
         "/home/.wine",
         {"/home/.wine/system.reg"},
         4},
        {"empty prefix", nullptr, "/home", "/home", K::WinePrefix, "/home", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null value unsets the variable, so no value set by an earlier case leaks into the next
        // one.
        const auto set = [&root](const char* name, const char* value) {
            if (value)
                ::setenv(name, (root + value).c_str(), 1);
            else
                ::unsetenv(name);
        };
        set("FILTER_CFG_REGISTRY", c.override);
        set("WINEPREFIX", c.prefix);
        set("HOME", c.home);
        const ClassesRoot opened = OpenClassesRoot();
        EXPECT_EQ(opened.source.kind, c.kind);
        EXPECT_EQ(opened.source.location, root + c.location);
        std::vector<std::string> read;
        for (const std::string& path : c.read)
            read.push_back(root + path);
        EXPECT_EQ(opened.source.read, read);
        const TypeLibListing listing = ListTypeLibraries(*opened.keys);
        EXPECT_EQ(listing.entries.size(), c.entries);
        // In the prefix case the user's version of the first library appears third, after the
        // machine's two versions of that library and before the next library. This shows the
        // user's keys are merged into the same tree and not appended at the end.
        if (c.entries == 5) {
            EXPECT_EQ(Lines(listing)[2],
                      "{aaaa0000-0000-0000-0000-000000000001} | Sample Viewer Control 2 | C:\\user\\v2.ocx");
        }
    }
    // Neither a prefix nor a home folder: no prefix can be named.
    ::unsetenv("FILTER_CFG_REGISTRY");
    ::unsetenv("WINEPREFIX");
    ::unsetenv("HOME");
    // With no override, no WINEPREFIX and no HOME, no location can be named and no file is read.
    const ClassesRoot none = OpenClassesRoot();
    EXPECT_EQ(none.source.location, "");
    EXPECT_TRUE(none.source.read.empty());
}
