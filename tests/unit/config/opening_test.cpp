// SPDX-License-Identifier: MIT
#include "config/opening.h"
#include "config_test_support.h"
#include "generated_config.h"

namespace {

using namespace std::string_literals;

class ReadDocumentTest : public WorkingCopyTest {
protected:
    // Opens `bytes` both ways from the same start: the one-read entry point and the two path
    // reads in the order the window makes them. Results and the file left behind must agree.
    void ExpectSameAsTwoReads(const std::string& bytes, const CommonSettings& previous, bool exists = true) {
        if (exists) Put(bytes);
        const OpenedDocument opened = ReadDocument(path_, previous);
        const std::string afterOne = exists ? Bytes() : "";

        if (exists) Put(bytes);
        const CommonSettings common = ReadGen(path_, previous);
        const GroupList groups = ReadExts(path_);
        EXPECT_EQ(opened.Common, common);
        EXPECT_EQ(opened.Groups, groups);
        if (exists) {
            EXPECT_EQ(afterOne, Bytes());
            // Told from the bytes alone, without the file, as the store then does it.
            EXPECT_EQ(OpeningStoresAntialiasing(bytes, previous, ParseDocument(bytes, previous)),
                      afterOne != bytes);
        }
    }
};

TEST_F(ReadDocumentTest, GivesWhatTheTwoPathReadsGive) {
    CommonSettings loaded; // as the sample and generated files hold it, so nothing is written
    loaded.AA = true;
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"sample", Sample()},
        {"generated", GeneratedConfig(300)},
        {"no common sections", "[PDF]\r\nFormat_TXT=a\r\n[doc]\r\n"},
        {"control bytes and bare line ends", "[General]\rLogging=2\n[Thumbnails]\r\n\0\x1a[ZIP]\r[é|x]\n"s},
        {"empty", ""},
        // The common sections are found where the profile functions find them.
        {"behind the groups, indented, with a comment",
         "[PDF]\r\nFormat_TXT=a\r\n  [general] ; "
         "main\r\nLogging=2\r\n[TXT]\r\n[Thumbnails]\r\nBitsForSimpleText=4\r\n"},
        {"after a byte order mark", "\xEF\xBB\xBF [General]\r\nLogging=3\r\n[PDF]\r\n"},
        {"the first of two", "[General]\r\nLogging=1\r\n[General]\r\nLogging=2\r\n[thumbnails]\r\n"
                             "BitsForSimpleText=2\r\n[THUMBNAILS]\r\nBitsForSimpleText=5\r\n"},
        {"lines that name it but are no header",
         "x [General]\r\nLogging=2\r\n[General\r\nLogging=3\r\n[General] ; see [x]\r\nLogging=1\r\n"
         "[ General ]\r\nDefaultTimeout=600\r\n[Thumbs]\r\n[T]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAsTwoReads(c.bytes, loaded);
        ExpectSameAsTwoReads(c.bytes, CommonSettings{});
    }
    ExpectSameAsTwoReads("", CommonSettings{}, false);
}

TEST_F(ReadDocumentTest, AnAntialiasingStoreOnOpeningWritesOnceAndListsEveryGroup) {
    // The store appends [Thumbnails] behind a last header without a line end.
    const std::string bytes = "[General]\r\nLogging=1\r\n[PDF]\r\nFormat_TXT=a\r\n[ZIP]";
    ExpectSameAsTwoReads(bytes, CommonSettings{});
    CommonSettings checked;
    checked.AA = true;
    Put(bytes);
    const OpenedDocument opened = ReadDocument(path_, checked);
    EXPECT_FALSE(opened.Common.AA);
    EXPECT_EQ(opened.Groups, (std::vector<GroupEntry>{{"PDF", "*.PDF"}, {"ZIP", "*.ZIP"}}));
    EXPECT_EQ(Bytes(), bytes + "\r\n[Thumbnails]\r\nAntialiasing=no\r\n");
}

} // namespace
