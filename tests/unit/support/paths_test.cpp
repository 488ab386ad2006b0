// SPDX-License-Identifier: MIT
// Path splitting with '\', '/' and ':' as folder delimiters, full paths and the search path.
#include "support/paths.h"

#include "../os_test_support.h"
#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Runs the test in another current folder and returns to the previous one afterwards.
class CurrentFolderOverride {
public:
    // old_ is taken from the current folder before the switch, so the destructor can return to it.
    explicit CurrentFolderOverride(const std::string& folder) : old_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolderOverride() { fs::current_path(old_); }

private:
    fs::path old_;
};

// The folder part keeps its final delimiter, and the name follows the last '\', '/' or ':'. The
// extension starts at the name's last '.', and a dot in the folder part never counts, so "a.b\c"
// has none. ".hidden" is its own extension, and "name." gives ".".
TEST(PathParts, SplitAtBackslashSlashAndColon) {
    const struct {
        std::string path, folder, name, ext;
    } cases[] = {
        {"C:\\a\\b.ini", "C:\\a\\", "b.ini", ".ini"},
        {"/home/u/listfilter.ini", "/home/u/", "listfilter.ini", ".ini"},
        {"C:", "C:", "", ""},
        {"file.txt", "", "file.txt", ".txt"},
        {"C:\\dir\\", "C:\\dir\\", "", ""},
        {"archive.tar.gz", "", "archive.tar.gz", ".gz"},
        {"noext", "", "noext", ""},
        {"a\\b.TXT", "a\\", "b.TXT", ".TXT"},
        {"a.b\\c", "a.b\\", "c", ""},
        {"a.b/c", "a.b/", "c", ""},
        {"x:y.z", "x:", "y.z", ".z"},
        {"dir/.hidden", "dir/", ".hidden", ".hidden"},
        {"name.", "", "name.", "."},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathOfFile(c.path), c.folder) << c.path;
        EXPECT_EQ(NameOfFile(c.path), c.name) << c.path;
        EXPECT_EQ(ExtOfFile(c.path), c.ext) << c.path;
    }
    // Positions are 1-based and 0 means no delimiter. In "C:\a\b" the last of '\' and ':' is the
    // '\' at index 4, which gives 5.
    EXPECT_EQ(LastDelimiterPos("\\:", "C:\\a\\b"), 5);
    EXPECT_EQ(LastDelimiterPos(".", "abc"), 0);
    EXPECT_EQ(LastDelimiterPos("", "a.b"), 0);
}

TEST(FullPathOf, FoldsDotsAgainstTheCurrentFolder) {
    FC_SKIP_ON_WINDOWS("the path helpers know only paths rooted at '/', not drive letters");
    TestFolder scratch;
    // base is canonical, so the expected texts carry no links and no dots.
    const std::string base = fs::canonical(scratch.Path()).string();
    CurrentFolderOverride here(base);
    // Relative paths resolve against base. "." gives base with no '/', a trailing '/' stays,
    // doubled '/' folds to one, ".." at the root stays at "/", and empty stays empty.
    const struct {
        std::string in, out;
    } cases[] = {
        {"a.ini", base + "/a.ini"},
        {"./x/../a.ini", base + "/a.ini"},
        {"sub/", base + "/sub/"},
        {".", base},
        {"/usr//lib/./x/..", "/usr/lib"},
        {"/..", "/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullPathOf(c.in), c.out) << c.in;
}

TEST(FindFileOnPath, ProgramFolderThenCurrentFolderThenPath) {
    FC_SKIP_ON_WINDOWS("the path helpers split PATH at ':' and find the program folder at its last '/'");
    TestFolder scratch;
    const std::string onPath = scratch.Path() + "onpath/";
    const std::string current = scratch.Path() + "current/";
    fs::create_directories(onPath);
    fs::create_directories(current);
    fs::create_directories(onPath + "folder.wlx");
    const std::string pathTool = scratch.Write("onpath/tool.wlx", "x");
    scratch.Write("onpath/both.wlx", "x");
    scratch.Write("current/both.wlx", "x");
    const std::string readable = scratch.Write("direct.ini", "x");

    // PATH lists an absent folder first, so the search must pass over it to reach onPath.
    scratch.Set("PATH", "/nonexistent:" + onPath);
    CurrentFolderOverride here(current);
    const std::string program = ProgramFolder();
    ASSERT_FALSE(program.empty());
    ASSERT_EQ(program.back(), '/');

    // A name that exists as given comes back unchanged.
    EXPECT_EQ(FindFileOnPath(readable), readable);
    // Only the name after the last '\' is looked up, and it is found on PATH.
    EXPECT_EQ(FindFileOnPath("C:\\plugins\\tool.wlx"), FullPathOf(pathTool));
    // both.wlx is in the current folder and on PATH; the current folder wins.
    EXPECT_EQ(FindFileOnPath("elsewhere/both.wlx"), fs::canonical(current).string() + "/both.wlx");
    // /proc/self/exe names the running test program, which lies in the program folder.
    const std::string self = fs::read_symlink("/proc/self/exe").filename().string();
    // The program folder is searched first, so the given folder being absent does not matter.
    EXPECT_EQ(FindFileOnPath("/elsewhere/" + self), program + self);
    EXPECT_EQ(FindFileOnPath("folder.wlx"), ""); // a folder is not a file
    EXPECT_EQ(FindFileOnPath("tool"), "");       // no extension is added
    EXPECT_EQ(FindFileOnPath("absent.wlx"), "");
    EXPECT_EQ(FindFileOnPath("somewhere/"), "");
}

} // namespace
