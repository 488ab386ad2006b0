// SPDX-License-Identifier: MIT
// The file unit's handle helpers on real files: open modes and their creation rules, handles
// closed once, and reading parts of a file.
#include "file_io/file_io.h"
#include "file_io/mode_word_open.h"
#include "support/paths.h"

#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// What each mode word does to an absent and to a present file: whether the open succeeds and
// what the file holds afterwards (nullopt: the file does not exist).
TEST(OpenFileMode, CreationRulesOfTheModeWord) {
    const std::optional<std::string> absent;
    const struct {
        uint16_t mode;
        bool opensAbsent;
        std::optional<std::string> afterAbsent;
        bool opensPresent;
        std::optional<std::string> afterPresent;
    } cases[] = {
        {0x0041, false, absent, true, "old"},  // read, open existing
        {0x0461, false, absent, true, "old"},  // read, sequential
        {0x0002, true, "", true, "old"},       // write: open always
        {0x000A, true, "", false, "old"},      // write + A: create new
        {0x0052, true, "", true, ""},          // B implies write: create always
        {0x0012, true, "", true, ""},          // create always
        {0x001A, false, absent, true, ""},     // write + A + B: truncate existing
        {0x0022, false, absent, true, "old"},  // existing only
        {0x0020, false, absent, true, "old"},  // no access, existing only
        {0x0009, false, absent, false, "old"}, // read + A names no rule
        {0x0004, true, absent, false, "old"},  // temporary: new, gone at close
        {0x0801, false, absent, true, absent}, // read, delete on close
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode 0x" << std::hex << c.mode);
        TestFolder scratch;
        const std::string missing = scratch.Path() + "missing.ini";
        int handle = OpenFileMode(missing, c.mode);
        EXPECT_EQ(handle != -1, c.opensAbsent);
        CloseFileHandle(handle);
        EXPECT_EQ(fs::exists(missing) ? std::optional(ReadFileText(missing)) : absent, c.afterAbsent);

        const std::string present = scratch.Write("present.ini", "old");
        handle = OpenFileMode(present, c.mode);
        EXPECT_EQ(handle != -1, c.opensPresent);
        CloseFileHandle(handle);
        EXPECT_EQ(fs::exists(present) ? std::optional(ReadFileText(present)) : absent, c.afterPresent);
    }
}

TEST(OpenFileMode, WritesThroughTheHandleAndRefusesFolders) {
    TestFolder scratch;
    const std::string file = scratch.Path() + "w.ini";
    int handle = OpenFileMode(file, 0x0052);
    ASSERT_NE(handle, -1);
    ASSERT_EQ(write(handle, "[A]\r\n", 5), 5);
    EXPECT_TRUE(CloseFileHandle(handle));
    EXPECT_EQ(ReadFileText(file), "[A]\r\n");

    // A folder opened as a file would read as an empty file; it is refused instead.
    for (uint16_t mode : {0x0041, 0x0461, 0x0020, 0x0052})
        EXPECT_EQ(OpenFileMode(scratch.Path(), mode), -1) << mode;
    EXPECT_FALSE(FileIsReadable(scratch.Path()));
    EXPECT_EQ(ReadFileText(scratch.Path()), "");
    EXPECT_EQ(OpenFileMode("", 0x0041), -1);
    EXPECT_EQ(OpenFileMode(scratch.Path() + "no/such/folder/x.ini", 0x0052), -1);
}

TEST(OpenFileMode, AFifoDoesNotBlockTheCaller) {
#ifdef _WIN32
    GTEST_SKIP() << "not on Windows: FIFOs";
#else
    TestFolder scratch;
    const std::string fifo = scratch.Path() + "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A blocking open would wait here for a writer forever.
    FileIsReadable(fifo);
    EXPECT_EQ(ReadFileText(fifo), "");
#endif
}

TEST(OpenFileMode, NeverHandsOutDescriptorZero) {
    TestFolder scratch;
    const std::string file = scratch.Write("a.ini", "abc");
    const int savedStdin = dup(0);
    ASSERT_NE(savedStdin, -1);
    close(0); // the next open would get 0, which CloseFileHandle treats as closed
    int handle = OpenFileMode(file, 0x0041);
    dup2(savedStdin, 0);
    close(savedStdin);
    EXPECT_GT(handle, 0);
    EXPECT_TRUE(CloseFileHandle(handle));
}

TEST(CloseFileHandle, ClosesOnceAndLeavesInvalidHandlesAlone) {
    TestFolder scratch;
    int handle = OpenFileMode(scratch.Write("a.ini", "x"), 0x0041);
    ASSERT_GT(handle, 0);
    EXPECT_TRUE(CloseFileHandle(handle));
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(CloseFileHandle(handle));
    int invalid = -1;
    EXPECT_FALSE(CloseFileHandle(invalid));
    EXPECT_EQ(invalid, -1);
}

TEST(ReadFileText, OffsetAndCount) {
    TestFolder scratch;
    const std::string file = scratch.Write("25.bin", "0123456789abcdefghijklmno");
    const struct {
        int64_t offset, count;
        std::string result;
    } cases[] = {
        {-1, -1, "0123456789abcdefghijklmno"},
        {10, -1, "abcdefghijklmno"},
        {10, 0, ""},
        {0, 5, "01234"},
        {-1, 3, "012"},
        {20, 100, "klmno"},
        {30, -1, ""},
        {0, int64_t(1) << 40, "0123456789abcdefghijklmno"}, // no up-front allocation of the count
        {-7, -5, "0123456789abcdefghijklmno"},              // negative values mean "not given"
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFileText(file, c.offset, c.count), c.result) << c.offset << "," << c.count;
    EXPECT_EQ(ReadFileText(scratch.Path() + "missing"), "");
    // Not "nul.bin": Windows reads that name as its null device.
    EXPECT_EQ(ReadFileText(scratch.Write("zero.bin", std::string("a\0\x1a\xff", 4))),
              std::string("a\0\x1a\xff", 4));
}

} // namespace
