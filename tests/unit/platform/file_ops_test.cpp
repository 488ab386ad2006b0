// Atomic writes: the target holds its old or its new bytes, keeps its permissions, and a
// failed write reports the system's reason.
#include "platform/file_ops.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each call makes a new, uniquely named folder under the system temporary folder: mkdtemp fills in
// the six X's inside tmpl's own buffer, and the returned path is copied from that buffer.
std::string MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fc-fileops-XXXXXX").string();
    return mkdtemp(tmpl.data());
}

} // namespace

TEST(FileOps, ReplacesKeepingPermissionsAndLeavesNoTemporaryFile) {
    const std::string dir = MakeTempDir();
    const std::string file = dir + "/doc.ini";
    ASSERT_TRUE(WriteFileAtomic(file, "old", false).ok);
    // 0604 is an uncommon mode, so the check below can tell permissions carried over from a
    // default mode that the replacement file was created with.
    chmod(file.c_str(), 0604);
    // The new bytes hold a NUL and their length, 9, is given explicitly, so the write must carry
    // all of them, not stop after "new".
    ASSERT_TRUE(WriteFileAtomic(file, std::string("new\0bytes", 9), false).ok);
    EXPECT_EQ(ReadWholeFile(file).bytes, std::string("new\0bytes", 9));
    struct stat st {};
    stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    // Exactly one entry may remain: the temporary file the replacement went through must be gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

TEST(FileOps, LinksAreWrittenThroughOnlyWhenAsked) {
    const std::string dir = MakeTempDir();
    WriteFileAtomic(dir + "/target", "target", false);
    std::filesystem::create_symlink(dir + "/target", dir + "/doc");
    // With followLink true the bytes go into the link's target and doc stays a symbolic link.
    ASSERT_TRUE(WriteFileAtomic(dir + "/doc", "through", true).ok);
    EXPECT_EQ(ReadWholeFile(dir + "/target").bytes, "through");
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/doc"));
    // With followLink false the link itself is replaced by a regular file, and the target keeps
    // "through".
    ASSERT_TRUE(WriteFileAtomic(dir + "/doc", "replaced", false).ok);
    EXPECT_FALSE(std::filesystem::is_symlink(dir + "/doc"));
    EXPECT_EQ(ReadWholeFile(dir + "/target").bytes, "through");
    std::filesystem::remove_all(dir);
}

TEST(FileOps, FailuresCarryTheReason) {
    const std::string dir = MakeTempDir();
    const FileWrite write = WriteFileAtomic(dir + "/no/such/folder/doc.ini", "x", false);
    EXPECT_FALSE(write.ok);
    EXPECT_FALSE(write.error.empty());
    EXPECT_EQ(ReadWholeFile(dir + "/missing").status, FileRead::Status::Missing);
    // A folder exists but cannot be read as a document, so it is Failed, not Missing.
    EXPECT_EQ(ReadWholeFile(dir).status, FileRead::Status::Failed);
    // A FIFO named as the document is refused at once instead of waiting for a writer.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    const FileRead fifo = ReadWholeFile(dir + "/fifo");
    EXPECT_EQ(fifo.status, FileRead::Status::Failed);
    EXPECT_FALSE(fifo.error.empty());
    // A copy whose source is missing fails and must leave no destination file behind.
    EXPECT_FALSE(CopyFileAtomic(dir + "/missing", dir + "/copy", false).ok);
    EXPECT_FALSE(std::filesystem::exists(dir + "/copy"));
    std::filesystem::remove_all(dir);
}

TEST(FileOps, AReadOnlyFileIsNotReplaced) {
    const std::string dir = MakeTempDir();
    const std::string file = dir + "/doc.ini";
    ASSERT_TRUE(WriteFileAtomic(file, "kept", false).ok);
    // Read-only is the owner's missing write bit, whatever the group and others may do.
    for (const mode_t mode : {0444, 0464}) {
        chmod(file.c_str(), mode);
        for (const bool followLink : {false, true}) {
            const FileWrite write = WriteFileAtomic(file, "lost", followLink);
            EXPECT_FALSE(write.ok) << mode;
            EXPECT_FALSE(write.error.empty());
        }
        // Copying the file onto itself is refused too, and its bytes stay "kept".
        EXPECT_FALSE(CopyFileAtomic(file, file, false).ok);
        EXPECT_EQ(ReadWholeFile(file).bytes, "kept");
    }
    // No temporary file is left behind by any of the refused attempts.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}
