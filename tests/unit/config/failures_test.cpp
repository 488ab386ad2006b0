// Working copies that cannot be read or written, and one too big to be held twice cheaply:
// every operation gives its defined result and no byte of the file is lost.
#include "common/file_size_limit.h"
#include "config/common_settings.h"
#include "config/groups.h"
#include "config_test_support.h"
#include "generated_config.h"

#include <filesystem>
#include <functional>

namespace {

using FailureTest = WorkingCopyTest;

// The group's values differ from those the tests store first: HeaderSize 4711 and one checked
// format line. Its stored form is "HeaderSize=4711, Default=0, Format_TXT=new.exe\t%fn%\tadded",
// so a write that succeeds always changes bytes.
GroupData EditedGroup(const std::string& name) {
    GroupData g;
    g.Ext = name;
    g.HS = 4711;
    g.FS = {{"True", "TXT", "new.exe", "%fn%", "added", ""}};
    return g;
}

TEST_F(FailureTest, AnUnreadableWorkingCopyIsNeitherListedNorReplaced) {
    // A folder in place of the file: it exists but cannot be read as one.
    std::filesystem::create_directory(path_);
    EXPECT_TRUE(ReadExts(path_).empty());
    EXPECT_FALSE(FillData(path_, "PDF", GroupData{}).Loaded);
    const SaveResult saved = SaveOption(path_, EditedGroup("PDF"), true);
    EXPECT_FALSE(saved.Written);
    // A failed save here carries an empty message.
    EXPECT_EQ(saved.Message, "");
    EXPECT_FALSE(DelSection(path_, "PDF"));
    EXPECT_FALSE(WriteGen(path_, CommonSettings{}));
    // The folder is still there and still empty, so no write went into it.
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_TRUE(std::filesystem::is_empty(path_));
}

TEST_F(FailureTest, AFailedWriteLeavesTheWorkingCopyAsItWas) {
    const std::string before = GeneratedConfig(20);
    Put(before);
    const std::string group = GeneratedGroupName(10);
    CommonSettings settings;
    settings.LT = 3;
    {
        // The limit applies only inside this block. At half the file's size, each of the four
        // writes below is expected to fail.
        const FileSizeLimit limit(before.size() / 2);
        EXPECT_FALSE(SaveOption(path_, EditedGroup(group), true).Written);
        EXPECT_FALSE(DelSection(path_, group));
        EXPECT_FALSE(WriteGen(path_, settings));
        EXPECT_FALSE(WriteAntialiasing(path_, false));
    }
    // Difference is empty only for identical bytes; otherwise it shows where they part.
    EXPECT_EQ(Difference(Bytes(), before), "");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
              1);
    // Once the limit is out of scope the same save succeeds, which shows that the limit caused the
    // earlier failures.
    EXPECT_TRUE(SaveOption(path_, EditedGroup(group), true).Written);
}

TEST_F(FailureTest, AFiftyMegabyteWorkingCopyChangesOnlyTheStoredSection) {
    std::string head = GeneratedConfig(200) + "[FILLER]\r\n";
    const std::string fillerLine = "; a long comment that pads the file to fifty megabytes.......\r\n";
    // 50u << 20 is 52,428,800 bytes, so the comment lines run to just past that size.
    while (head.size() < 50u << 20)
        head += fillerLine;
    const std::string tail = "[ZIP]\r\nFormat_TXT=unzip.exe\t-l %fn%\tlist\r\n";
    Put(head + "[PDF]\r\nHeaderSize=1024\r\nFormat_TXT=old.exe\r\n\r\n" + tail);

    EXPECT_EQ(ReadExts(path_).size(), 200u + 4u); // with COMMONCONV, FILLER, PDF and ZIP
    const FillResult loaded = FillData(path_, "PDF", GroupData{});
    ASSERT_TRUE(loaded.Loaded);
    ASSERT_EQ(loaded.Data.FS.size(), 1u);
    EXPECT_TRUE(SaveOption(path_, EditedGroup("PDF"), true).Written);
    const std::string after = Bytes();
    const std::string section =
        "[PDF]\r\nHeaderSize=4711\r\nDefault=0\r\nFormat_TXT=new.exe\t%fn%\tadded\r\n\r\n";
    // The size is checked first; if it is wrong, the prefix and suffix checks below would only add
    // noise.
    ASSERT_EQ(after.size(), head.size() + section.size() + tail.size());
    EXPECT_TRUE(after.compare(0, head.size(), head) == 0);
    EXPECT_EQ(after.substr(head.size()), section + tail);
    EXPECT_TRUE(DelSection(path_, "FILLER"));
    // Deleting FILLER removes everything from its header to the end of head, a length of
    // head.size() - head.find("[FILLER]"), and adds the removal note line in its place.
    EXPECT_EQ(Bytes().size(), after.size() - (head.size() - head.find("[FILLER]")) +
                                  std::string("\r\n;Removed section - FILLER\r\n").size());
}

// A symbolic link in the working copy's place is replaced by the written file; the file it
// points to is never written, whichever writer stores.
TEST_F(FailureTest, AWriteNeverGoesThroughALinkInTheWorkingCopysPlace) {
    const std::string elsewhere = (dir_ / "elsewhere.ini").string();
    const std::string original = "[PDF]\r\nFormat_TXT=a\r\n[TXT]\r\nSize=1\r\n";
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> store;
    };
    const Case cases[] = {
        {"SaveOption of a present group",
         [](const std::string& p) { return SaveOption(p, EditedGroup("PDF"), true).Written; }},
        {"SaveOption of a new group",
         [](const std::string& p) { return SaveOption(p, EditedGroup("DOC"), true).Written; }},
        {"DelSection", [](const std::string& p) { return DelSection(p, "TXT"); }},
        {"WriteGen", [](const std::string& p) { return WriteGen(p, CommonSettings{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round restores the target and puts a fresh link at path_, so every writer faces the
        // same link.
        std::ofstream(elsewhere, std::ios::binary) << original;
        std::filesystem::remove(path_);
        std::filesystem::create_symlink(elsewhere, path_);
        ASSERT_TRUE(c.store(path_));
        EXPECT_FALSE(std::filesystem::is_symlink(path_));
        // A changed path_ shows that the write happened there, while the linked file is checked to
        // be untouched.
        EXPECT_NE(Bytes(), original);
        std::ifstream in(elsewhere, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
    }
}

} // namespace
