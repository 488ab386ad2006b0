// SPDX-License-Identifier: MIT
// The temporary folder of a test goes away whole, whatever it holds, and takes its
// environment with it.
#include "common/test_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns an unset variable as nullopt, so the checks tell it apart from a variable set to an
// empty string.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The folder under test holds names whose bytes are not text, a folder locked with mode 0, and
// symbolic links to outer's files and to outer itself; its removal must not follow those links.
TEST(TestFolder, GoesAwayWithNamesThatAreNotTextLockedFoldersAndLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "not on Windows: file modes, symbolic links and names that are not text";
#else
    TestFolder outer; // the folder under test lands in outer's TMPDIR, checked empty below
    const std::string outside = outer.Write("outside.ini", "kept");
    std::string root;
    {
        TestFolder folder;
        root = folder.Path();
        // rfind with position 0 is a prefix test: the new folder must lie under outer's tmp/,
        // where outer points TMPDIR.
        ASSERT_EQ(root.rfind(outer.Path() + "tmp/", 0), 0u) << root;
        const std::string odd = folder.MakeFolder("caf\xe9");
        folder.Write("caf\xe9/caf\xe9.ini", "x");
        folder.Write("caf\xe9/\xff\xfe.ini", "x");
        const std::string locked = folder.MakeFolder("locked/inner");
        folder.Write("locked/inner/a.ini", "x");
        // Mode 0 takes away read, write and search on locked, so the removal must get past a
        // folder it cannot list or enter.
        ASSERT_EQ(chmod((folder.Path() + "locked").c_str(), 0), 0);
        fs::create_symlink(outside, odd + "link.ini");
        fs::create_directory_symlink(outer.Path(), folder.Path() + "to-outer");
    }
    // symlink_status also counts a dangling link left at root as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root)));
    EXPECT_TRUE(fs::is_empty(outer.Path() + "tmp"));
    EXPECT_EQ(TestFolder::Read(outside), "kept");
#endif
}

TEST(TestFolder, TheEnvironmentPointsInsideWhileItLivesAndIsRestoredAfter) {
    TestFolder outer; // the environment the folders below must give back
    // Set on outer, so the inner folders must hide this value while they live and give it back
    // after.
    outer.Set("COMMANDER_PATH", "/opt/host");
    const auto home = Env("HOME");
    const auto tmp = Env("TMPDIR");
    {
        TestFolder first;
        TestFolder second;
        EXPECT_NE(first.Path(), second.Path());
        // With two folders alive, the environment shows the one made last.
        EXPECT_EQ(Env("HOME"), second.Home());
        EXPECT_EQ(Env("XDG_CONFIG_HOME"), second.ConfigHome());
        EXPECT_EQ(Env("XDG_STATE_HOME"), second.StateHome());
        EXPECT_EQ(Env("XDG_RUNTIME_DIR"), second.RuntimeFolder());
        EXPECT_EQ(Env("TMPDIR"), second.Path() + "tmp");
        EXPECT_EQ(Env("COMMANDER_PATH"), std::nullopt);
#ifndef _WIN32
        // Masking with perms::all drops the special bits, so only the rwx bits are compared.
        EXPECT_EQ(fs::status(second.RuntimeFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
        // A variable the inner folder sets must be gone once it ends.
        second.Set("LSCFGTCC", "set by the test");
    }
    EXPECT_EQ(Env("HOME"), home);
    EXPECT_EQ(Env("TMPDIR"), tmp);
    EXPECT_EQ(Env("COMMANDER_PATH"), "/opt/host");
    EXPECT_EQ(Env("LSCFGTCC"), std::nullopt);
}

} // namespace
