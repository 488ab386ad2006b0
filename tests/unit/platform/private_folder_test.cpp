// SPDX-License-Identifier: MIT
// The private folder refuses what another user could control, and the instance lock admits
// one holder at a time.
#include "file_io/file_io.h"
#include "platform/private_folder.h"
#include "platform/single_instance.h"

#include "common/test_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The test's folder, named without the trailing '/'.
struct TempDir {
    // folder must be declared before path: members are built in declaration order, and path reads
    // folder.Path().
    TestFolder folder;
    // Path() ends in '/', so dropping its last character turns "/tmp/x/" into "/tmp/x".
    std::string path = folder.Path().substr(0, folder.Path().size() - 1);
};

// lstat reports a symbolic link's own mode, not its target's; if lstat fails, st stays zeroed and
// the mode is 0.
int Mode(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(PrivateFolder, CreatedPrivateAndTightenedWhenLoose) {
    TempDir dir;
    const std::string folder = dir.path + "/fc";
    const PrivateFolder made = PreparePrivateFolderAt(folder);
    EXPECT_EQ(made.path, folder + "/");
    EXPECT_EQ(Mode(folder), 0700);
    // The folder is loosened to 0777, and the next call must still accept it and tighten it back
    // to 0700.
    chmod(folder.c_str(), 0777);
    EXPECT_EQ(PreparePrivateFolderAt(folder).path, folder + "/");
    EXPECT_EQ(Mode(folder), 0700);
}

TEST(PrivateFolder, RefusesLinksFilesAndForeignFolders) {
    TempDir dir;
    std::filesystem::create_directory(dir.path + "/real");
    std::filesystem::create_directory_symlink(dir.path + "/real", dir.path + "/link");
    WriteFileAtomic(dir.path + "/file", "x", {});
    for (const char* name : {"/link", "/file"}) {
        const PrivateFolder refused = PreparePrivateFolderAt(dir.path + name);
        EXPECT_TRUE(refused.path.empty()) << name;
        EXPECT_FALSE(refused.error.empty()) << name;
    }
    // Only root can hand a folder to another user, so this case runs only as root.
    if (geteuid() == 0) {
        std::filesystem::create_directory(dir.path + "/foreign");
        ASSERT_EQ(chown((dir.path + "/foreign").c_str(), 65534, 65534), 0);
        EXPECT_NE(PreparePrivateFolderAt(dir.path + "/foreign").error.find("another user"),
                  std::string::npos);
    }
}

TEST(PrivateFolder, StateFolderIsMadeWithItsParentsPrivate) {
    TempDir dir;
    // HOME points at the test's folder and XDG_STATE_HOME is unset, so the default .local/state
    // under HOME applies, and each missing level is made with mode 0700.
    dir.folder.Set("HOME", dir.path);
    dir.folder.Set("XDG_STATE_HOME", std::nullopt);
    const PrivateFolder state = PrepareStateFolder();
    EXPECT_EQ(state.path, dir.path + "/.local/state/filter_cfg/") << state.error;
    for (const char* made : {"/.local", "/.local/state", "/.local/state/filter_cfg"})
        EXPECT_EQ(Mode(dir.path + made), 0700) << made;
    // A state folder replaced by a link is refused, as the runtime folder is.
    std::filesystem::remove(dir.path + "/.local/state/filter_cfg");
    // The link points back at the test's own folder, so only the link check can refuse it.
    std::filesystem::create_directory_symlink(dir.path, dir.path + "/.local/state/filter_cfg");
    EXPECT_NE(PrepareStateFolder().error.find("symbolic link"), std::string::npos);
}

TEST(InstanceLock, SecondHolderIsTurnedAwayAndALinkIsNeverFollowed) {
    TempDir dir;
    const std::string lock = dir.path + "/filter_cfg.lock";
    EXPECT_EQ(AcquireInstanceLock(lock), InstanceLock::Acquired);
    // The first lock is still held here, so a second attempt is turned away.
    EXPECT_EQ(AcquireInstanceLock(lock), InstanceLock::HeldByOther);
    std::filesystem::create_symlink(dir.path + "/target", dir.path + "/linked.lock");
    // The lock path is a dangling symbolic link; the attempt fails, and the check below confirms
    // nothing was created through it.
    EXPECT_EQ(AcquireInstanceLock(dir.path + "/linked.lock"), InstanceLock::Failed);
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/target"));
}
