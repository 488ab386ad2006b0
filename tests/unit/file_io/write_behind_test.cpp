// SPDX-License-Identifier: MIT
// A write flushed behind: the new file is in place when the write returns, what rebuilds it stays
// beside it only until it is flushed, and a later run makes it again from what a crash left.
#include "file_io/file_io.h"

#include "../os_test_support.h"
#include "common/test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

bool Exists(const std::string& path) {
    return std::filesystem::exists(std::filesystem::symlink_status(path));
}

// A file of `size` bytes whose every line is numbered, so a byte in the wrong place shows.
std::string Lines(std::size_t size) {
    std::string text;
    for (int n = 0; text.size() < size; ++n)
        text += "k" + std::to_string(n) + "=value\r\n";
    text.resize(size);
    return text;
}

} // namespace

TEST(WriteBehind, ARecordMakesTheFileFromTheOneItReplaced) {
    const std::string source = "[A]\r\nk=1\r\n[B]\r\nk=2\r\n";
    const std::string_view view(source);
    const std::string added = "[B]\r\nk=3\r\n";
    struct Case {
        const char* what;
        std::initializer_list<std::string_view> pieces;
        std::string made;
    } cases[] = {
        {"a section made anew between two ranges",
         {view.substr(0, 10), added, view.substr(20)},
         "[A]\r\nk=1\r\n[B]\r\nk=3\r\n"},
        {"a section added at the end", {view, "\r\n", added}, source + "\r\n" + added},
        {"nothing of the replaced file", {added}, added},
        {"empty pieces", {view.substr(0, 0), "", view}, source},
    };
    for (const Case& c : cases) {
        const std::string record = PiecesRecord(c.pieces, view);
        EXPECT_EQ(BytesFromRecord(record, source), c.made) << c.what;
        // The record refers to the replaced file by place: another file of another size fits it not.
        EXPECT_FALSE(BytesFromRecord(record, source + "x")) << c.what;
        // Every cut short record is refused.
        for (std::size_t cut = 0; cut < record.size(); ++cut)
            EXPECT_FALSE(BytesFromRecord(record.substr(0, cut), source)) << c.what << " cut at " << cut;
    }
    // A range outside the replaced file is refused.
    EXPECT_FALSE(BytesFromRecord("filter_cfg pieces 1\n4\n=2,3\n.\n", "abcd"));
    EXPECT_EQ(BytesFromRecord("filter_cfg pieces 1\n4\n=2,2\n+1\nx.\n", "abcd"), "cdx");
}

TEST(WriteBehind, ALaterRunMakesTheFileAgainFromWhatWasLeft) {
    const std::string replaced = Lines(5000);
    const std::string made = replaced.substr(0, 100) + "NEW" + replaced.substr(200);
    const std::string record = PiecesRecord(
        {std::string_view(replaced).substr(0, 100), "NEW", std::string_view(replaced).substr(200)}, replaced);
    struct Case {
        const char* what;
        const char* file; // the file as the crash left it; null: none
        bool withReplaced, withRecord;
        std::string recordBytes;
        WriteBehindLeft left;
        const char* after; // null: the file made from the leftovers
    } cases[] = {
        {"the new file cut short", "", true, true, record, WriteBehindLeft::Rebuilt, nullptr},
        {"the new file already whole", nullptr, true, true, record, WriteBehindLeft::Rebuilt, nullptr},
        {"the file removed on purpose", nullptr, true, true, record, WriteBehindLeft::Discarded, nullptr},
        {"no record", "kept", true, false, record, WriteBehindLeft::Discarded, "kept"},
        {"no replaced file", "kept", false, true, record, WriteBehindLeft::Discarded, "kept"},
        {"a record of another file", "kept", true, true, PiecesRecord({"x"}, "abc"),
         WriteBehindLeft::Discarded, "kept"},
        {"nothing left", "kept", false, false, record, WriteBehindLeft::Nothing, "kept"},
    };
    for (const Case& c : cases) {
        const TestFolder folder;
        const std::string path = folder.MakeFolder("files") + "listfilter.ini";
        const WriteBehindPaths left = WriteBehindPathsOf(path);
        const bool removed = c.left == WriteBehindLeft::Discarded && !c.file;
        if (!removed) {
            ASSERT_TRUE(WriteFileAtomic(path, c.file ? c.file : made, {}).ok);
        }
        if (c.withReplaced) {
            ASSERT_TRUE(WriteFileAtomic(left.replaced, replaced, {}).ok);
        }
        if (c.withRecord) {
            ASSERT_TRUE(WriteFileAtomic(left.record, c.recordBytes, {}).ok);
        }

        EXPECT_EQ(FinishWriteBehind(path), c.left) << c.what;
        EXPECT_FALSE(Exists(left.replaced)) << c.what;
        EXPECT_FALSE(Exists(left.record)) << c.what;
        if (removed)
            EXPECT_FALSE(Exists(path)) << c.what;
        else
            EXPECT_EQ(ReadWholeFile(path).bytes, c.after ? c.after : made) << c.what;
    }
}

// Leftovers describe the file as a write behind made it; once the file is written again (here
// with no flush behind), they would make an older content of it, so they go with that write.
TEST(WriteBehind, AWriteOfTheFileRemovesLeftoversThatWouldMakeAnOlderContent) {
    const TestFolder folder;
    const std::string path = folder.MakeFolder("files") + "listfilter.ini";
    const WriteBehindPaths left = WriteBehindPathsOf(path);
    for (const WritePolicy policy : {WritePolicy(FileKind::WorkingCopy), WritePolicy(FileKind::LoadedCopy)}) {
        ASSERT_TRUE(WriteFileAtomic(path, "older", {}).ok);
        ASSERT_TRUE(WriteFileAtomic(left.replaced, "old", {}).ok);
        ASSERT_TRUE(WriteFileAtomic(left.record, PiecesRecord({"older"}, "old"), {}).ok);
        ASSERT_TRUE(WriteFileAtomic(path, "newest", policy).ok);
        EXPECT_FALSE(Exists(left.replaced));
        EXPECT_FALSE(Exists(left.record));
        EXPECT_EQ(FinishWriteBehind(path), WriteBehindLeft::Nothing);
        EXPECT_EQ(ReadWholeFile(path).bytes, "newest");
    }
}

// A store into a large file mapped by the caller: the new bytes are at the file's name when the
// write returns, and nothing is left beside it once its flush is done. While the flush goes on,
// the next store maps the file as the one before did (with its lease, which a file still open for
// writing would not get), so it is written behind as well.
TEST(WriteBehind, TheNewFileIsInPlaceAtOnceAndNothingStaysOnceItIsFlushed) {
    const TestFolder folder;
    const std::string path = folder.MakeFolder("files") + "listfilter.ini";
    const std::string old = Lines(32 << 20);
    ASSERT_TRUE(WriteFileAtomic(path, old, FileKind::WorkingCopy).ok);
    for (int store = 0; store < 3; ++store) {
        const FileRead mapped = ReadWholeFile(path, {.into = ReadInto::Mapped, .mapAtOnce = false});
#ifndef _WIN32
        EXPECT_TRUE(mapped.Mapped()) << store;
#endif
        const std::string_view bytes = mapped.View();
        const std::string section = "[S" + std::to_string(store) + "]\r\n";
        ASSERT_TRUE(WritePiecesAtomic(path, {bytes.substr(0, 1000), section, bytes.substr(1000)},
                                      FileKind::WorkingCopy, &mapped)
                        .ok);
#ifndef _WIN32
        // Mapped again at once, while the flush goes on.
        EXPECT_TRUE(ReadWholeFile(path, {.into = ReadInto::Mapped, .mapAtOnce = false}).Mapped()) << store;
#endif
        const std::string written = ReadWholeFile(path).bytes;
        EXPECT_EQ(written.size(), bytes.size() + section.size());
        EXPECT_TRUE(written.substr(0, 1000) == bytes.substr(0, 1000) &&
                    written.substr(1000, section.size()) == section &&
                    written.substr(1000 + section.size()) == bytes.substr(1000))
            << store;
    }
    EXPECT_TRUE(WaitForWritesBehind());
    const WriteBehindPaths left = WriteBehindPathsOf(path);
    EXPECT_FALSE(Exists(left.replaced));
    EXPECT_FALSE(Exists(left.record));
    EXPECT_EQ(FinishWriteBehind(path), WriteBehindLeft::Nothing);
    EXPECT_EQ(ReadWholeFile(path).bytes.substr(1000, 15), "[S2]\r\n[S1]\r\n[S0");
}

// A run killed as its store returns: the file at its name is whole for every reader, and what
// a crash of the system could have cut short is made again from what is left beside it.
TEST(WriteBehind, WhatAKilledStoreLeavesMakesItsFileAgain) {
#ifdef _WIN32
    FC_SKIP_ON_WINDOWS("fork");
#else
    const TestFolder folder;
    const std::string path = folder.MakeFolder("files") + "listfilter.ini";
    const std::string old = Lines(32 << 20);
    ASSERT_TRUE(WriteFileAtomic(path, old, FileKind::WorkingCopy).ok);
    const std::string made = old.substr(0, 5000) + "[NEW]\r\n" + old.substr(6000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const FileRead mapped = ReadWholeFile(path, {.into = ReadInto::Mapped});
        const std::string_view bytes = mapped.View();
        const bool ok = WritePiecesAtomic(path, {bytes.substr(0, 5000), "[NEW]\r\n", bytes.substr(6000)},
                                          FileKind::WorkingCopy, &mapped)
                            .ok;
        if (!ok) _exit(1);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the store failed";
    EXPECT_EQ(ReadWholeFile(path).bytes, made);

    const WriteBehindPaths left = WriteBehindPathsOf(path);
    if (Exists(left.record)) {
        // Only the owner may read what is left, as the file itself.
        struct stat st {};
        ASSERT_EQ(stat(left.record.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ASSERT_EQ(stat(left.replaced.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        // A crash of the system may leave the new file without its bytes.
        std::filesystem::resize_file(path, 0);
        EXPECT_EQ(FinishWriteBehind(path), WriteBehindLeft::Rebuilt);
    } else {
        // The flush was done before the kill.
        EXPECT_EQ(FinishWriteBehind(path), WriteBehindLeft::Nothing);
    }
    EXPECT_EQ(ReadWholeFile(path).bytes, made);
    EXPECT_FALSE(Exists(left.record));
    EXPECT_FALSE(Exists(left.replaced));
#endif
}
