// SPDX-License-Identifier: MIT
// The file unit: the target holds its old or its new bytes, keeps its permissions, a link is
// followed or replaced as the policy says, and a failure reports the system's reason.
#include "file_io/file_io.h"

#include "../os_test_support.h"
#include "common/test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A folder of the test's own that holds nothing else, without the trailing '/'.
std::string EmptyFolder(const TestFolder& folder) {
    const std::string path = folder.MakeFolder("files");
    return path.substr(0, path.size() - 1);
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(FileIo, ReplacesKeepingPermissionsAndLeavesNoTemporaryFile) {
    const TestFolder folder;
    const std::string dir = EmptyFolder(folder);
    const std::string file = dir + "/doc.ini";
    for (const Flush flush : {Flush::None, Flush::ToDisk}) {
        ASSERT_TRUE(WriteFileAtomic(file, "old", {flush, Links::Replace}).ok);
#ifndef _WIN32
        chmod(file.c_str(), 0604);
#endif
        ASSERT_TRUE(
            WritePiecesAtomic(file, {"new", std::string_view("\0", 1), "bytes"}, {flush, Links::Follow}).ok);
        EXPECT_EQ(ReadWholeFile(file).bytes, std::string("new\0bytes", 9));
#ifndef _WIN32
        EXPECT_EQ(ModeOf(file), 0604u);
#endif
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
        std::filesystem::remove(file);
    }
}

// Follow writes the file a chain of links leads to (a dangling link: the file it names) and
// keeps the links; Replace puts a plain file in place of the link and leaves its target alone.
TEST(FileIo, LinksAreFollowedOrReplacedAsThePolicySays) {
    FC_SKIP_ON_WINDOWS("symbolic links");
    struct Case {
        const char* name;
        Links links;
        const char* linkTo; // relative to the folder
        bool targetWritten;
    };
    const Case cases[] = {
        {"follow a chain", Links::Follow, "hop", true},
        {"follow a dangling link", Links::Follow, "absent", true},
        {"replace a link", Links::Replace, "hop", false},
        {"replace a dangling link", Links::Replace, "absent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestFolder folder;
        const std::string dir = EmptyFolder(folder);
        ASSERT_TRUE(WriteFileAtomic(dir + "/target", "target", {}).ok);
        std::filesystem::create_symlink("target", dir + "/hop");
        std::filesystem::create_symlink(std::string(c.linkTo) == "absent" ? "target" : "hop", dir + "/doc");
        if (std::string(c.linkTo) == "absent") std::filesystem::remove(dir + "/target");
        ASSERT_TRUE(WriteFileAtomic(dir + "/doc", "written", {Flush::ToDisk, c.links}).ok);
        EXPECT_EQ(ReadWholeFile(dir + "/doc").bytes, "written");
        EXPECT_EQ(std::filesystem::is_symlink(dir + "/doc"), c.targetWritten);
        const FileRead target = ReadWholeFile(dir + "/target");
        if (c.targetWritten)
            EXPECT_EQ(target.bytes, "written");
        else
            EXPECT_NE(target.bytes, "written");
    }
    const TestFolder folder;
    const std::string dir = EmptyFolder(folder);
    std::filesystem::create_symlink("loop", dir + "/loop");
    const FileWrite loop = WriteFileAtomic(dir + "/loop", "x", {Flush::None, Links::Follow});
    EXPECT_FALSE(loop.ok);
    EXPECT_FALSE(loop.error.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/loop"));
}

TEST(FileIo, FailuresCarryTheReason) {
    const TestFolder folder;
    const std::string dir = EmptyFolder(folder);
    const FileWrite write = WriteFileAtomic(dir + "/no/such/folder/doc.ini", "x", {});
    EXPECT_FALSE(write.ok);
    EXPECT_FALSE(write.error.empty());
    EXPECT_EQ(ReadWholeFile(dir + "/missing").status, FileRead::Status::Missing);
    EXPECT_EQ(ReadWholeFile(dir + "/no/such/folder/doc.ini").status, FileRead::Status::Missing);
    EXPECT_EQ(ReadWholeFile(dir).status, FileRead::Status::Failed);
#ifndef _WIN32
    // A FIFO named as the document is refused at once instead of waiting for a writer, and is
    // not replaced either.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    const FileRead fifo = ReadWholeFile(dir + "/fifo");
    EXPECT_EQ(fifo.status, FileRead::Status::Failed);
    EXPECT_FALSE(fifo.error.empty());
    for (const Links links : {Links::Follow, Links::Replace})
        EXPECT_FALSE(WriteFileAtomic(dir + "/fifo", "x", {Flush::ToDisk, links}).ok);
    EXPECT_TRUE(std::filesystem::is_fifo(dir + "/fifo"));
#else
    // A device name (the null device, whatever its folder and extension) in the document's place
    // is refused like a FIFO: neither read as an empty file nor written into nothing.
    const FileRead device = ReadWholeFile(dir + "/nul.ini");
    EXPECT_EQ(device.status, FileRead::Status::Failed);
    EXPECT_FALSE(device.error.empty());
    for (const Links links : {Links::Follow, Links::Replace}) {
        const FileWrite intoDevice = WriteFileAtomic(dir + "/nul.ini", "x", {Flush::ToDisk, links});
        EXPECT_FALSE(intoDevice.ok);
        EXPECT_FALSE(intoDevice.error.empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
#endif
    const FileWrite copy = CopyFileAtomic(dir + "/missing", dir + "/copy", {});
    EXPECT_FALSE(copy.ok);
    EXPECT_FALSE(copy.error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir + "/copy"));
}

// A flush left for later takes the regular file a write put at the name, and nothing else: a
// missing file, a folder, a link or a FIFO in its place is an error with the system's reason,
// and none of them blocks.
TEST(FileIo, AFlushTakesOnlyTheFileAtItsName) {
    const TestFolder folder;
    const std::string dir = EmptyFolder(folder);
    ASSERT_TRUE(WriteFileAtomic(dir + "/copy", "bytes", FileKind::LoadedCopy).ok);
    EXPECT_TRUE(FlushFile(dir + "/copy").ok);
    EXPECT_EQ(ReadWholeFile(dir + "/copy").bytes, "bytes");
    std::vector<std::string> refused = {dir + "/missing", dir};
#ifndef _WIN32
    std::filesystem::create_symlink("copy", dir + "/link");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    refused.push_back(dir + "/link");
    refused.push_back(dir + "/fifo");
#endif
    for (const std::string& path : refused) {
        const FileWrite flushed = FlushFile(path);
        EXPECT_FALSE(flushed.ok) << path;
        EXPECT_FALSE(flushed.error.empty()) << path;
    }
}

TEST(FileIo, AReadOnlyFileIsNotReplaced) {
    const TestFolder folder;
    const std::string dir = EmptyFolder(folder);
    const std::string file = dir + "/doc.ini";
    ASSERT_TRUE(WriteFileAtomic(file, "kept", {}).ok);
    // Read-only is the owner's missing write bit, whatever the group and others may do (on
    // Windows: the read-only attribute, which both modes set).
    for (const int mode : {0444, 0464}) {
        chmod(file.c_str(), mode);
        for (const Flush flush : {Flush::None, Flush::ToDisk}) {
            for (const Links links : {Links::Follow, Links::Replace}) {
                const FileWrite write = WriteFileAtomic(file, "lost", {flush, links});
                EXPECT_FALSE(write.ok) << mode;
                EXPECT_FALSE(write.error.empty());
            }
        }
        EXPECT_FALSE(CopyFileAtomic(file, file, {}).ok);
        EXPECT_EQ(ReadWholeFile(file).bytes, "kept");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    chmod(file.c_str(), 0644); // Windows removes no read-only file
}

// A copy is as private as its source, and a new file gets what the umask allows.
TEST(FileIo, ACopyTakesTheSourceBitsAndANewFileTheUmask) {
    FC_SKIP_ON_WINDOWS("file modes");
    const TestFolder folder;
    const std::string dir = EmptyFolder(folder);
    ASSERT_TRUE(WriteFileAtomic(dir + "/private", "secret", {}).ok);
    chmod((dir + "/private").c_str(), 0600);
    const mode_t mask = umask(022);
    ASSERT_TRUE(CopyFileAtomic(dir + "/private", dir + "/copy", {Flush::ToDisk, Links::Replace}).ok);
    ASSERT_TRUE(WriteFileAtomic(dir + "/new", "x", {}).ok);
    umask(mask);
    EXPECT_EQ(ReadWholeFile(dir + "/copy").bytes, "secret");
    EXPECT_EQ(ModeOf(dir + "/copy"), 0600u);
    EXPECT_EQ(ModeOf(dir + "/new"), 0644u);
}

// Only this writer's temporary names that nobody holds are cleared.
TEST(FileIo, StaleTemporariesAreRecognisedByName) {
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {{".filter_cfg-Ab3xZ9", true}, {".filter_cfg-000000", true},
                          {".filter_cfg-12345", false}, {".filter_cfg-ABCDEF.bak", false},
                          {"filter_cfg-ABCDEF", false}, {".filter_cfg-ab_3x9", false}};
    const TestFolder folder;
    const std::string dir = EmptyFolder(folder);
    for (const Case& c : cases) {
        EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
        ASSERT_TRUE(WriteFileAtomic(dir + "/" + c.name, "partial", {}).ok);
    }
    EXPECT_EQ(RemoveStaleTemporaries(dir), 2);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir + "/" + c.name), !c.temporary) << c.name;
}

// Each kind of file as its writers need it: the document and the tool's settings are written
// through a link in their place and keep their bits; a backup, the working copy and its record
// replace a link; the working copy (as a load makes it too) and the record are the owner's alone
// whatever the umask; and everything but the tool's settings and the loaded copy (flushed by
// FlushFile afterwards) is on disk before its store returns.
TEST(FileKinds, EachKindIsWrittenAsItsCallersNeed) {
    FC_SKIP_ON_WINDOWS("symbolic links and file modes");
    struct Case {
        FileKind kind;
        bool followsLinks;
        unsigned existingBecomes; // the bits after replacing a 0640 file
        unsigned newGets;         // the bits of a new file under umask 022
        Flush flush;
    };
    const Case cases[] = {
        {FileKind::Document, true, 0640, 0644, Flush::ToDisk},
        {FileKind::Backup, false, 0640, 0644, Flush::ToDisk},
        {FileKind::WorkingCopy, false, 0600, 0600, Flush::Behind},
        {FileKind::Record, false, 0600, 0600, Flush::ToDisk},
        {FileKind::LoadedCopy, false, 0600, 0600, Flush::None},
        {FileKind::ToolSettings, true, 0640, 0644, Flush::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const TestFolder folder;
        const std::string dir = EmptyFolder(folder);
        ASSERT_TRUE(WriteFileAtomic(dir + "/real", "old", {}).ok);
        chmod((dir + "/real").c_str(), 0640);
        std::filesystem::create_symlink("real", dir + "/doc");
        const mode_t mask = umask(022);
        const bool replaced = WriteFileAtomic(dir + "/doc", "new", c.kind).ok;
        const bool created = WriteFileAtomic(dir + "/fresh", "new", c.kind).ok;
        umask(mask);
        ASSERT_TRUE(replaced && created);

        EXPECT_EQ(std::filesystem::is_symlink(dir + "/doc"), c.followsLinks);
        EXPECT_EQ(ReadWholeFile(dir + "/real").bytes, c.followsLinks ? "new" : "old");
        EXPECT_EQ(ReadWholeFile(dir + "/doc").bytes, "new");
        EXPECT_EQ(ModeOf(dir + "/doc"), c.existingBecomes);
        EXPECT_EQ(ModeOf(dir + "/fresh"), c.newGets);
        EXPECT_EQ(WritePolicyOf(c.kind).flush, c.flush);
    }
}
