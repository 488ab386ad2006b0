// SPDX-License-Identifier: MIT
#include "editing/typelib_walk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(FC_FIXTURES_DIR) + "/editing/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const TypeLibListing& listing) {
    std::vector<std::string> out;
    for (const TAXObj& e : listing.entries)
        out.push_back(e.Guid + " | " + e.Description + " | " + e.FileName);
    return out;
}

std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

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
    EXPECT_FALSE(ListTypeLibraries(*ParseRegistryText(Fixture("wrong_type.reg"))).complete);
    EXPECT_FALSE(ListTypeLibraries(*ParseRegistryText(Fixture("truncated.reg"))).complete);
}

// A 64-bit Wine prefix registers its libraries under "win64" only: such a version is listed
// with that file, while a Win32 key anywhere below the version still wins over a win64 one.
TEST(TypeLibWalk, AVersionWithoutWin32TakesItsWin64File) {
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
    bool failed = false;
    // The match deep under the first subkey wins over the shallow one under the second.
    EXPECT_EQ(FindSubKey(*registry, "K", "Win32", failed), "K\\a\\deep\\WIN32");
    EXPECT_EQ(FindSubKey(*registry, "L", "Win32", failed), "-");
    EXPECT_FALSE(failed);
    EXPECT_EQ(FindSubKey(*registry, "Missing", "Win32", failed), "-");
    EXPECT_TRUE(failed);
}

TEST(RegistryFile, MissingFileHasNoKeys) {
    ::setenv("FILTER_CFG_REGISTRY", (std::string(FC_FIXTURES_DIR) + "/editing/no-such-file.reg").c_str(), 1);
    EXPECT_FALSE(OpenClassesRoot()->SubKeys("TypeLib").has_value());
    ::setenv("FILTER_CFG_REGISTRY", (std::string(FC_FIXTURES_DIR) + "/editing/wine_typelibs.reg").c_str(), 1);
    EXPECT_EQ(ListTypeLibraries(*OpenClassesRoot()).entries.size(), 4u);
    ::unsetenv("FILTER_CFG_REGISTRY");
}
