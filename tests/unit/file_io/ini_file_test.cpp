// SPDX-License-Identifier: MIT
// How profile writes treat the file itself: atomic replacement, failures that leave it as it
// was, links, permissions, and hostile or huge input.
#include "file_io/file_io.h"
#include "support/ini_profile.h"

#include "../os_test_support.h"
#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The test's folder seen through a subfolder that holds only what the test puts there, so a
// file left beside the one written shows.
struct Folder {
    TestFolder test;
    std::string path = test.MakeFolder("files");
    const std::string& Path() const { return path; }
    std::string Write(const std::string& name, std::string_view bytes) const {
        return test.Write("files/" + name, bytes);
    }
};

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(IniFile, AMissingFolderFailsAndCreatesNothing) {
    const Folder folder;
    const std::string path = folder.Path() + "no/such/t.ini";
    EXPECT_FALSE(WriteIniString("s", "k", "v", path));
    EXPECT_FALSE(WriteIniSection("s", {"k=v"}, path));
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(IniFile, AFolderOrFifoInPlaceOfTheFileIsNeitherReadNorReplaced) {
    const Folder folder;
    fs::create_directory(folder.Path() + "dir.ini");
    std::vector<std::string> names{"dir.ini"};
#ifndef _WIN32
    ASSERT_EQ(mkfifo((folder.Path() + "fifo.ini").c_str(), 0600), 0);
    names.push_back("fifo.ini");
#endif
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path() + name;
        EXPECT_EQ(ReadIniString("s", "k", "d", path).value, "d"); // must not block on the FIFO
        EXPECT_FALSE(WriteIniString("s", "k", "v", path));
        EXPECT_FALSE(WriteIniSection("s", {}, path));
        EXPECT_FALSE(IniDocument("[s]\r\n").Save(path, true));
    }
    EXPECT_TRUE(fs::is_directory(folder.Path() + "dir.ini"));
    EXPECT_TRUE(fs::is_empty(folder.Path() + "dir.ini"));
    EXPECT_EQ(NamesIn(folder.Path()), names);
#ifndef _WIN32
    EXPECT_TRUE(fs::is_fifo(folder.Path() + "fifo.ini"));
#endif
}

TEST(IniFile, AFailedWriteLeavesTheFileExactlyAsItWas) {
    const Folder folder;
    const std::string original = "[s]\r\nk=1\r\n";
    const std::string path = folder.Write("t.ini", original);
    bool wrote = true, wroteSection = true;
    {
        const os_test::ReplacementFails failing(path, 64);
        wrote = WriteIniString("s", "k", std::string(200, 'x'), path);
        wroteSection = WriteIniSection("s", {std::string(200, 'y')}, path);
    }

    EXPECT_FALSE(wrote);
    EXPECT_FALSE(wroteSection);
    EXPECT_EQ(Slurp(path), original);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"t.ini"}); // no temporary file left
}

TEST(IniFile, AWriteThroughASymbolicLinkReplacesItsTarget) {
    FC_SKIP_ON_WINDOWS("symbolic links");
    const Folder folder;
    fs::create_directory(folder.Path() + "real");
    fs::create_directory(folder.Path() + "links");
    const std::string target = folder.Write("real/t.ini", "[s]\r\nk=1\r\n");
    const std::string link = folder.Path() + "links/t.ini";
    fs::create_symlink("../real/t.ini", link); // relative to the link's own folder
    const std::string chain = folder.Path() + "chain.ini";
    fs::create_symlink(link, chain);

    ASSERT_TRUE(WriteIniString("s", "k", "2", chain));
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../real/t.ini");
    EXPECT_EQ(Slurp(target), "[s]\r\nk=2\r\n");
    EXPECT_EQ(NamesIn(folder.Path() + "real"), std::vector<std::string>{"t.ini"});

    // A dangling link leads to the file it names, which the write creates.
    const std::string dangling = folder.Path() + "dangling.ini";
    fs::create_symlink("real/new.ini", dangling);
    ASSERT_TRUE(WriteIniString("Sec", "Key", "v", dangling));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Slurp(folder.Path() + "real/new.ini"), "[Sec]\r\nKey=v\r\n");

    const std::string loop = folder.Path() + "loop.ini";
    fs::create_symlink("loop.ini", loop);
    EXPECT_FALSE(WriteIniString("s", "k", "v", loop));
    EXPECT_TRUE(fs::is_symlink(loop));
}

TEST(IniFile, PermissionsOfTheFileAreKept) {
    FC_SKIP_ON_WINDOWS("file modes");
    const Folder folder;
    const std::string path = folder.Write("t.ini", "[s]\r\n");
    for (const auto mode : {fs::perms(0640), fs::perms(0604), fs::perms(0755)}) {
        fs::permissions(path, mode);
        ASSERT_TRUE(WriteIniString("s", "k", std::to_string(static_cast<int>(mode)), path));
        EXPECT_EQ(fs::status(path).permissions(), mode);
    }
    const mode_t mask = umask(022);
    const std::string created = folder.Path() + "new.ini";
    ASSERT_TRUE(WriteIniString("s", "k", "v", created));
    umask(mask);
    EXPECT_EQ(fs::status(created).permissions(), fs::perms(0644));
}

// A file its owner may not write counts as read-only, whoever runs the write (root too):
// the write fails and leaves the file, its mode and the folder as they were. A write bit for
// others only does not make the file writable. On Windows each of these modes sets the read-only
// attribute, which refuses the write just as well.
TEST(IniFile, AReadOnlyFileIsNotReplaced) {
    for (const auto mode : {fs::perms(0444), fs::perms(0464), fs::perms(0066), fs::perms(0400)}) {
        const Folder folder;
        const std::string path = folder.Write("t.ini", "[s]\r\nk=1\r\n");
        fs::permissions(path, mode);
        EXPECT_FALSE(WriteIniString("s", "k", "2", path)) << static_cast<int>(mode);
        EXPECT_FALSE(WriteIniSection("s", {"k=3"}, path)) << static_cast<int>(mode);
        EXPECT_EQ(Slurp(path), "[s]\r\nk=1\r\n");
#ifdef _WIN32
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add); // so the folder can go
#else
        EXPECT_EQ(fs::status(path).permissions(), mode);
#endif
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"t.ini"});
    }
}

// A replacement puts a new file in place: the old one stays whole for whoever still holds it
// (an open reader, another hard link) and nothing else is left in the folder.
TEST(IniFile, AReplacementLeavesTheOldFileToItsHoldersAndNothingBeside) {
    const Folder folder;
    fs::create_directory(folder.Path() + "keep");
    const std::string old = "[s]\r\nk=1\r\n";
    const std::string path = folder.Write("t.ini", old);
    fs::create_hard_link(path, folder.Path() + "keep/old.ini");
#ifndef _WIN32
    // On Windows a reader that does not share delete keeps the file from being replaced.
    std::ifstream reader(path, std::ios::binary);
#endif

    ASSERT_TRUE(WritePiecesAtomic(path, {"[s]\r\n", "", "k=2\r\n"}, {}).ok);
    EXPECT_EQ(Slurp(path), "[s]\r\nk=2\r\n");
    EXPECT_EQ(Slurp(folder.Path() + "keep/old.ini"), old);
#ifndef _WIN32
    std::ostringstream held;
    held << reader.rdbuf();
    EXPECT_EQ(held.str(), old);
#endif
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"keep", "t.ini"}));

    // Replaced again, when no other name holds the old file, it is gone with no trace.
    fs::remove(folder.Path() + "keep/old.ini");
    ASSERT_TRUE(WriteFileAtomic(path, "[s]\r\nk=3\r\n", {}).ok);
    EXPECT_EQ(Slurp(path), "[s]\r\nk=3\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"keep", "t.ini"}));
    EXPECT_TRUE(fs::is_empty(folder.Path() + "keep"));
}

TEST(IniFile, NewFileAndEmptyFileAreWrittenAlike) {
    const Folder folder;
    const std::string created = folder.Path() + "new.ini";
    const std::string empty = folder.Write("empty.ini", "");
    ASSERT_TRUE(WriteIniString("Sec", "Key", "v", created));
    ASSERT_TRUE(WriteIniString("Sec", "Key", "v", empty));
    EXPECT_EQ(Slurp(created), "[Sec]\r\nKey=v\r\n");
    EXPECT_EQ(Slurp(empty), "[Sec]\r\nKey=v\r\n");
    EXPECT_EQ(ReadIniString("sec", "key", "", created).value, "v");
}

TEST(IniFileHostile, BinaryGarbageWithNulBytesReadsAndWrites) {
    const Folder folder;
    std::mt19937 random(7);
    std::string garbage(1 << 16, '\0');
    for (char& c : garbage)
        c = "\0\r\n[]= \t\x1a\"'ab\xE4\xFF"[random() % 15];
    const std::string path = folder.Write("t.ini", garbage);
    (void)ReadIniString("a", "b", "d", path);
    (void)IniSectionNames(path);
    ASSERT_TRUE(WriteIniString("zz", "key", "value", path));
    EXPECT_EQ(ReadIniString("zz", "key", "", path).value, "value");
    EXPECT_EQ(Slurp(path).substr(0, garbage.size()), garbage); // garbage kept, section appended
}

TEST(IniFileHostile, AOneMegabyteLineIsCutOnReadAndKeptOnWrite) {
    const Folder folder;
    const std::string line = "big=" + std::string(1 << 20, 'x');
    const std::string path = folder.Write("t.ini", "[s]\r\n" + line + "\r\nk=1\r\n");
    EXPECT_EQ(ReadIniString("s", "big", "", path).value, std::string(8191, 'x'));
    ASSERT_TRUE(WriteIniString("s", "k", "2", path));
    EXPECT_EQ(Slurp(path), "[s]\r\n" + line + "\r\nk=2\r\n");
}

TEST(IniFileHostile, AFiftyMegabyteFileReadsAndWrites) {
    const Folder folder;
    std::string big;
    big.reserve(52 << 20);
    for (int group = 0; big.size() < (50u << 20); ++group)
        big += "[G" + std::to_string(group) + "]\r\nFormat_A=app.exe\t-p %fn%\tdesc\r\nSize=12\r\n\r\n";
    big += "[Last]\r\nk=1\r\n";
    const std::string path = folder.Write("t.ini", big);
    EXPECT_EQ(ReadIniString("last", "k", "", path).value, "1");
    ASSERT_TRUE(WriteIniString("Last", "k", "2", path));
    const std::string after = Slurp(path);
    ASSERT_EQ(after.size(), big.size());
    EXPECT_EQ(after.compare(0, big.size() - 3, big, 0, big.size() - 3), 0);
    EXPECT_EQ(after.substr(after.size() - 3), "2\r\n");
}

// A mapped read gives the bytes a plain read gives, whether it is mapped under a lease or read
// into a buffer because no lease can be had (here: the file is open for writing elsewhere).
TEST(MappedRead, GivesTheFileBytesMappedOrRead) {
    const Folder folder;
    const std::string bytes = "[General]\r\nx=1\r\n\0\x1a[PDF]\n"s + std::string(70000, 'a');
    const std::string path = folder.Write("t.ini", bytes);
    {
        FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
        EXPECT_EQ(file.status, FileRead::Status::Ok);
        EXPECT_EQ(file.View(), bytes);
        file.Release();
        EXPECT_TRUE(file.View().empty());
    }
#ifndef _WIN32
    const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    {
        FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
        EXPECT_FALSE(file.Mapped());
        EXPECT_EQ(file.View(), bytes);
    }
    ::close(writer);
#endif

    EXPECT_EQ(ReadWholeFile(folder.Write("empty.ini", ""), {.into = ReadInto::Mapped}).View(), "");
    EXPECT_EQ(ReadWholeFile(folder.Path() + "missing.ini", {.into = ReadInto::Mapped}).status,
              FileRead::Status::Missing);
    fs::create_directory(folder.Path() + "dir.ini");
    EXPECT_EQ(ReadWholeFile(folder.Path() + "dir.ini", {.into = ReadInto::Mapped}).status,
              FileRead::Status::Failed);
#ifndef _WIN32
    ASSERT_EQ(mkfifo((folder.Path() + "fifo.ini").c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(folder.Path() + "fifo.ini", {.into = ReadInto::Mapped}).status,
              FileRead::Status::Failed); // no block
#endif
}

// While a file is mapped, nobody can open it for writing or cut it short, so the mapped bytes
// cannot vanish under the scan; a writer that waits gets the file once it is given back.
TEST(MappedRead, AMappedFileCannotBeWrittenUntilItIsGivenBack) {
#ifdef _WIN32
    GTEST_SKIP() << "not on Windows: there is no read lease, so a mapped read is always a read";
#else
    const Folder folder;
    const std::string bytes(100000, 'x');
    const std::string path = folder.Write("t.ini", bytes);
    FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    if (!file.Mapped()) GTEST_SKIP() << "no read lease on this file system; the file was read instead";
    EXPECT_EQ(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    std::thread truncating([&] { EXPECT_EQ(::truncate(path.c_str(), 0), 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(file.View(), bytes); // every page still readable
    file.Release();
    truncating.join();
    EXPECT_EQ(fs::file_size(path), 0u);
#endif
}

} // namespace
