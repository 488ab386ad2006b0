// SPDX-License-Identifier: MIT
#include "config/groups.h"
#include "config_test_support.h"
#include "generated_config.h"

#include "support/text.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace std::string_literals;
using ReadExtsTest = WorkingCopyTest;
using FillDataTest = WorkingCopyTest;

std::vector<std::string> Names(const GroupList& entries) {
    std::vector<std::string> names;
    for (const GroupEntry& e : entries)
        names.emplace_back(e.Name);
    return names;
}

TEST_F(ReadExtsTest, ListsGroupSectionsSortedWithTheirFirstExtensionAsIcon) {
    Put("[General]\r\na=1\r\n[pdf]\r\n[DOC|RTF]\r\n[Thumbnails]\r\n [SearchData] \r\n");
    EXPECT_EQ(ReadExts(path_), (std::vector<GroupEntry>{{"DOC|RTF", "*.DOC"}, {"PDF", "*.PDF"}}));
}

TEST_F(ReadExtsTest, NamesComeFromTheRawHeaderLines) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"  [pdf]  \r\n", {"PDF"}},                               // trimmed first
        {"[PDF] ; note\r\n", {"PDF] ; NOT"}},                     // the last byte is dropped unseen
        {"[PDF]\r\nx=1\r\n[pdf]\r\n", {"PDF", "PDF"}},            // every header is listed
        {"[]\r\n[ ]\r\n[\r\nx=[a]\r\n", {}},                      // empty names, no header
        {"[A]\ra=1\r[B]\na=\0\x1a\r\n[C]\r\n"s, {"A", "B", "C"}}, // any line end, control bytes
    };
    for (const Case& c : cases) {
        Put(c.text);
        EXPECT_EQ(Names(ReadExts(path_)), c.names) << c.text;
    }
}

// Names are copied and upper-cased in blocks of 16 bytes: the first "|" and the case rule hold
// in every block, and a header that ends the text without a line end is read to its last byte.
TEST_F(ReadExtsTest, LongNamesKeepTheirFirstExtensionAndCase) {
    const std::string longName = "abcdefghijklmnopqrstuvwxyz0123456789\xe0\xff";
    Put("[" + longName + "|doc|x]\r\n[" + std::string(20, 'q') + "|" + std::string(20, 'r') + "]\r\n" +
        "[nobar" + std::string(30, 'z') + "]");
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\xc0\x9f"; // ÿ to Ÿ
    EXPECT_EQ(ReadExts(path_),
              (std::vector<GroupEntry>{
                  {upper + "|DOC|X", "*." + upper},
                  {"NOBAR" + std::string(30, 'Z'), "*.NOBAR" + std::string(30, 'Z')},
                  {std::string(20, 'Q') + "|" + std::string(20, 'R'), "*." + std::string(20, 'Q')}}));
}

TEST_F(ReadExtsTest, SortsByUnsignedBytesOfTheUpperCaseName) {
    // é upper-cases to byte 0xC9, which sorts after every ASCII byte; a name sorts before any
    // longer name it begins, a NUL byte included; long names differ only late.
    Put("[\xe9]\r\n[pdfa]\r\n[Z]\r\n[PDF|X]\r\n[pdf]\r\n[_]\r\n[a]\r\n[PDF\0]\r\n"
        "[ABCDEFGHZ]\r\n[abcdefghA]\r\n[ABCDEFGH]\r\n"s);
    EXPECT_EQ(Names(ReadExts(path_)),
              (std::vector<std::string>{"A", "ABCDEFGH", "ABCDEFGHA", "ABCDEFGHZ", "PDF", "PDF\0"s, "PDFA",
                                        "PDF|X", "Z", "_", "\xc9"}));
}

// Many names that share long beginnings, in every letter case, with bytes above 0x7F and UTF-8
// characters, in shuffled order: the list is the upper-case names sorted as unsigned bytes.
TEST_F(ReadExtsTest, ALongShuffledListIsSortedLikeItsUpperCaseNames) {
    std::mt19937 random(11);
    const std::string alphabet = "aAbB|1\xe0\xc0\xff_ ";
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        std::string name = i % 3 == 0 ? "LongCommonStart" : "";
        for (size_t n = 1 + random() % 11; n > 0; --n)
            name += random() % 16 ? std::string(1, alphabet[random() % alphabet.size()])
                                  : std::string(random() % 2 ? "\xe2\x82\xac" : "\xe0\xa4\x85"); // UTF-8
        if (name.find_first_not_of(' ') == std::string::npos || name.back() == ' ' || name.front() == ' ')
            continue;
        text += "[" + name + "]\r\nk=1\r\n";
        expected.push_back(UpperText(name));
    }
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    Put(text);
    EXPECT_EQ(Names(ReadExts(path_)), expected);
}

// The tuned pass lists what the plain one lists, on generated files of every shape and on
// names that test its 16- and 64-byte steps, its sort keys and UTF-8 upper-casing.
TEST(ListGroups, TunedPassListsWhatThePlainOneLists) {
    std::vector<std::string> texts = {
        "[a]\r\n[A]\r\n[b|c]\r[  ab  ]\n[\xC3\xA9t\xC3\xA9]\r\n[\xE9t\xE9]\r\n\t[z\x00y]\r\n",
        "[abcdefghijklmnopqrstuvwxyz0123456789|abcdefghijklmnopqrstuvwxyz0123456789]\r\n[abcdefgh]\r\n["
        "abcdefgi]\r\n",
        std::string(70, 'x') + "[mid] not a header\r\n" + std::string(63, ' ') + "[deep]\r\n[last]",
        // Windows-1252 letters at 0x80-0x9F and ÿ, alone and as bytes of UTF-8 characters, in
        // the first 16-byte step and after it.
        "[zip|\x9a\x9c\x9e]\r\n[abcdefghijklmnopq\x9a\xc5\x9a]\r\n[\xc5\x9a|\xff]\r\n",
    };
    for (unsigned seed = 1; seed <= 5; ++seed)
        texts.push_back(GeneratedConfig(200 * static_cast<int>(seed), seed));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_EQ(ListGroupsPlain(text), ListGroups(text));
    }
}

TEST_F(ReadExtsTest, MissingFileListsNothing) {
    EXPECT_TRUE(ReadExts(path_).empty());
}

// The list's pass finds a wanted section exactly where the profile functions' search finds it,
// and lists what the list alone lists.
TEST(ListGroups, FindSectionsAsTheProfileSearchDoes) {
    const std::string texts[] = {
        "",
        "k=1\r\n[General]\r\na=1\r\n",
        "\xEF\xBB\xBF\t[general]\r\na=1\r\n[PDF]\r\n",
        "[PDF]\r\n  [ GENERAL ] ; x\na=1\r[General]\r\n[Thumbnails\r\n[thumbnails]",
        "x [General]\r\n[General] ; [y]\r\n[Gen]\r\n[]\r\n[Thumbnails]]\r\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SectionQuery queries[] = {{"General", std::nullopt},
                                  {" thumbnails ", std::nullopt},
                                  {"", std::nullopt},
                                  {"Gen", std::nullopt}};
        EXPECT_EQ(ListGroups(text, queries), ListGroups(text));
        EXPECT_EQ(ListGroupsPlain(text), ListGroups(text));
        for (const SectionQuery& query : queries) {
            SCOPED_TRACE(query.name);
            const auto expected = ini::FindSection(text, query.name);
            ASSERT_EQ(query.found.has_value(), expected.has_value());
            if (!expected) continue;
            EXPECT_EQ(query.found->headerStart, expected->headerStart);
            EXPECT_EQ(query.found->bodyStart, expected->bodyStart);
            EXPECT_EQ(query.found->end, expected->end);
            EXPECT_EQ(query.found->hasHeader, expected->hasHeader);
        }
    }
}

GroupData Load(const std::string& path, std::string_view name) {
    const FillResult r = FillData(path, name, GroupData{});
    EXPECT_TRUE(r.Loaded) << name;
    return r.Data;
}

TEST_F(FillDataTest, LoadsEveryValueOfTheSampleGroup) {
    Put(Sample());
    const GroupData g = Load(path_, "DOC|DOT|RTF|WRI");
    EXPECT_EQ(g.Ext, "DOC|DOT|RTF|WRI");
    EXPECT_EQ(g.Pattern, std::vector<std::string>{"%hex%d0cf11e0a1b11ae1 *"});
    EXPECT_EQ(g.HS, 4096);
    EXPECT_EQ(g.Res, 100);
    EXPECT_EQ(g.PCount, "%p1%-%p2%");
    EXPECT_EQ(g.FT, 2);
    EXPECT_EQ(g.PTT, 2);
    EXPECT_FALSE(g.DTE || g.DFTE || g.DVE);
    ASSERT_EQ(g.FS.size(), 3u); // the commented-out line is no format line
    EXPECT_EQ(g.FS[0], (FormatLineRow{"", "TXT", "%tcc%\\Tools\\antiword.exe", "-t %fn%",
                                      "Plain text (antiword)", ""}));
    EXPECT_EQ(g.FS[1], (FormatLineRow{"", "ACTIVEX", "{00020905-0000-0000-C000-000000000046}", "",
                                      "Word document control", "True"}));
    EXPECT_EQ(g.FS[2].Def, "True"); // Default 1 skips the ActiveX line
}

TEST_F(FillDataTest, SingleKeysReadWithTheirDefaultsAndEncodings) {
    struct Case {
        const char* lines;
        int32_t hs;
        int ft, ptt;
        bool dte;
    } cases[] = {
        {"", 1024, 0, 0, false},
        {"HeaderSize=\r\nFitpage=\r\n", 1024, 0, 0, false},
        {"HeaderSize=abc\r\nFitpage=7\r\nPreferredThumbnailType=html\r\nDisableThumbnails=on\r\n", 0, -1, 2,
         true},
        {"HeaderSize=-5\r\nFitpage=3\r\nPreferredThumbnailType=jpeg\r\nDisableThumbnails=-1\r\n", 0, 3, 0,
         false},
        {"HeaderSize= 2048 \r\nPreferredThumbnailType=TXT\r\nDisableThumbnails=TRUE\r\n", 2048, 0, 3, true},
        {"DisableThumbnails=yes\r\n", 1024, 0, 0, true},
        {"DisableThumbnails=off\r\n", 1024, 0, 0, false},
    };
    for (const Case& c : cases) {
        Put(std::string("[PDF]\r\nFormat_TXT=a\r\n") + c.lines);
        GroupData previous;
        previous.DTE = !c.dte; // a key that reads as its default still overwrites the page
        const FillResult r = FillData(path_, "PDF", previous);
        ASSERT_TRUE(r.Loaded);
        EXPECT_EQ(r.Data.HS, c.hs) << c.lines;
        EXPECT_EQ(r.Data.FT, c.ft) << c.lines;
        EXPECT_EQ(r.Data.PTT, c.ptt) << c.lines;
        EXPECT_EQ(r.Data.DTE, c.dte) << c.lines;
    }
}

TEST_F(FillDataTest, DefaultNumbersSkipActiveXLines) {
    struct Case {
        const char* defaultValue;
        int checkedRow; // -1: none
    } cases[] = {{"0", 0},  {"1", 2}, {"ActiveX", 1}, {"activex", 1},
                 {"5", -1}, {"", -1}, {"x", 0},       {"2", -1}};
    for (const Case& c : cases) {
        Put(std::string("[G]\r\nDefault=") + c.defaultValue +
            "\r\nFormat_TXT=a\r\nFormat_ACTIVEX={id}\r\nFormat_TXT=b\r\n");
        const GroupData g = Load(path_, "G");
        ASSERT_EQ(g.FS.size(), 3u);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(g.FS[row].Def, row == c.checkedRow ? "True" : "") << c.defaultValue << " row " << row;
    }
    // Only the type spelled ACTIVEX in upper case is skipped; the thumbnail default works alike.
    Put("[G]\r\nDefault=1\r\nDefaultForThumbnail=ActiveX\r\nFormat_TXT=a\r\nformat_activex=x\r\nFormat_"
        "ACTIVEX=y\r\n");
    const GroupData g = Load(path_, "G");
    EXPECT_EQ(g.FS[1].Def, "True");
    EXPECT_EQ(g.FS[2].DefThumb, "True");
    EXPECT_EQ(g.FS[1].Format, "ACTIVEX");
}

TEST_F(FillDataTest, FormatLinesAreCutAtTabs) {
    Put("[G]\r\n"
        "format_txt=viewer.exe\r\n"
        "Format_HTML= app \t par \t desc \t more\r\n"
        "Format_IMAGE=app\tpar\t desc \r\n"
        "Format_X=a=b\r\n"
        "Format_noequals\r\n"
        " Format_TXT=indented\r\n"
        ";Format_TXT=commented\r\n"
        "Format_=x\r\n");
    const GroupData g = Load(path_, "G");
    const std::vector<FormatLineRow> expected = {
        {"", "TXT", "viewer.exe", "", "", ""},     {"", "HTML", "app", "par", "desc", ""},
        {"", "IMAGE", "app", "par", " desc ", ""}, {"", "X", "a=b", "", "", ""},
        {"", "", "Format_noequals", "", "", ""},   {"", "", "x", "", "", ""},
    };
    EXPECT_EQ(g.FS, expected);
}

TEST_F(FillDataTest, ExtensionsKeyNamesTheGroupWithoutALeadingBar) {
    Put("[X]\r\nExtensions=doc|rtf|\r\n");
    EXPECT_EQ(Load(path_, "X").Ext, "DOC|RTF");
    Put("[x]\r\nExtensions=  \r\nFormat_TXT=a\r\n");
    EXPECT_EQ(Load(path_, "X").Ext, "X");
    Put("[" + std::string(300, 'a') + "]\r\nk=1\r\n");
    EXPECT_EQ(Load(path_, std::string(300, 'A')).Ext, std::string(255, 'A'));
}

TEST_F(FillDataTest, SectionWithoutLinesLeavesThePagesButEmptiesThePattern) {
    GroupData previous;
    previous.Ext = "";
    previous.HS = 77;
    previous.Pattern = {"PK*"};
    previous.FS = {{"", "TXT", "a", "", "", ""}};
    GroupData expected = previous;
    expected.Pattern.clear();
    const char* files[] = {
        "[DOC]\r\n[PDF]\r\nHeaderSize=1\r\n", // no lines
        "  [DOC]\r\nHeaderSize=1\r\n",        // header not at the first column
        "[DOC] ; [x]\r\nHeaderSize=1\r\n",    // a header of another name
        "",
    };
    for (const char* text : files) {
        Put(text);
        const FillResult r = FillData(path_, "DOC", previous);
        EXPECT_FALSE(r.Loaded) << text;
        EXPECT_EQ(r.Data, expected) << text;
    }
}

TEST_F(FillDataTest, GroupLinesRunToTheNextHeaderLine) {
    // Lines end at CR LF, CR or LF; "[open" holds no "]" and an indented header still is one.
    Put("[DOC] ; words\r\nFormat_TXT=a\rFormat_HTML=b\nFormat_IMAGE=c\r\n\x1a\r\n[open\r\nFormat_TXT=d\r\n"
        "  [X]\r\nFormat_TXT=x\r\n");
    std::vector<std::string> apps;
    for (const FormatLineRow& row : Load(path_, "DOC").FS)
        apps.push_back(row.App);
    EXPECT_EQ(apps, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The section is split by the profile functions' line rules: a NUL byte ends no text, so the
// format lines after it load as the key reads find them.
TEST_F(FillDataTest, LinesAfterANulByteStillLoad) {
    Put("[DOC]\r\nFormat_TXT=a\0x\r\nFormat_HTML=b\r\nHeaderSize=7\r\n"s);
    const GroupData g = Load(path_, "DOC");
    ASSERT_EQ(g.FS.size(), 2u);
    EXPECT_EQ(g.FS[1].Format, "HTML");
    EXPECT_EQ(g.FS[1].App, "b");
    EXPECT_EQ(g.HS, 7);
}

} // namespace
