// SPDX-License-Identifier: MIT
#include "config/groups.h"
#include "config_test_support.h"
#include "support/text.h"

#include <algorithm>
#include <functional>

namespace {

using SaveOptionTest = WorkingCopyTest;
using DelSectionTest = WorkingCopyTest;

// Loads `name` from the working copy, lets `edit` change the pages, and stores the result.
SaveResult LoadEditSave(const std::string& path, std::string_view name,
                        const std::function<void(GroupData&)>& edit = {}) {
    // FillData starts from an empty GroupData and reports in Loaded whether the section was found,
    // so a missing group fails here and not later in a byte comparison.
    FillResult loaded = FillData(path, name, GroupData{});
    EXPECT_TRUE(loaded.Loaded) << name;
    // A default-constructed std::function is empty, so cases without an edit store the pages
    // exactly as they were loaded.
    if (edit) edit(loaded.Data);
    // The flag must be true for anything to be written; NothingHappensWithoutAGroupToStore shows
    // that false leaves the file untouched.
    return SaveOption(path, loaded.Data, true);
}

// Each case puts `before`, loads the group, applies the edit, stores, and compares the whole file.
// The expected texts show the rebuilt shape: kept lines stay in order, each format row becomes
// three TAB-joined columns, and the section always ends with one blank line before whatever
// followed it.
TEST_F(SaveOptionTest, RebuildsTheSectionAsTheGroupPagesHoldIt) {
    struct Case {
        const char* what;
        std::string before, group;
        std::function<void(GroupData&)> edit;
        std::string after;
    } cases[] = {
        {"default-valued lines go, an unknown key stays, the grid ends the section",
         "[General]\r\nLogging=1\r\n\r\n[PDF]\r\nHeaderSize=1024\r\nMyKey=7\r\nFormat_TXT=old\r\n\r\n[TXT]"
         "\r\nx=1\r\n",
         "PDF",
         {},
         "[General]\r\nLogging=1\r\n\r\n[PDF]\r\nMyKey=7\r\nFormat_TXT=old\t\t\r\n\r\n[TXT]\r\nx=1\r\n"},
        {"values other than the defaults stay in place, blanks-only lines too",
         "[pdf]\r\nHeaderSize=2048\r\n; note\r\nDisableViewer=0\r\n   \r\n\r\nFormat_TXT=a\r\n",
         "PDF",
         {},
         "[PDF]\r\nHeaderSize=2048\r\n; note\r\n   \r\nFormat_TXT=a\t\t\r\n\r\n"},
        {"edited values replace their lines; new keys follow the section's lines",
         "[G]\r\nResolution=100\r\nk=v\r\nFormat_TXT=a\r\n", "G",
         [](GroupData& g) {
             // Resolution already has a line, so 300 replaces it in place. The other three keys
             // have no line, so they are added after k=v and before the format rows, in the order
             // HeaderSize, PreferredThumbnailType, DisableViewer. PTT of -1 writes an empty value,
             // and DVE true writes yes.
             g.Res = 300;
             g.HS = -1;
             g.DVE = true;
             g.PTT = -1;
         },
         "[G]\r\nResolution=300\r\nk=v\r\nHeaderSize=-1\r\nPreferredThumbnailType=\r\nDisableViewer=yes\r\n"
         "Format_TXT=a\t\t\r\n\r\n"},
        {"the common converters get no general keys and no default from the grid",
         "[COMMONCONV]\r\nHeaderSize=1024\r\nDefault=ActiveX\r\nFormat_ACTIVEX=x\r\n", "COMMONCONV",
         [](GroupData& g) {
             // Both edits are set but neither shows up in the output. The existing HeaderSize and
             // Default lines are dropped as well, so this section keeps only its format row.
             g.HS = 5;
             g.FS[0].Def = "True";
         },
         "[COMMONCONV]\r\nFormat_ACTIVEX=x\t\t\r\n\r\n"},
        {"default numbers count the rows that are not ActiveX; the last marked row wins",
         "[G]\r\nFormat_TXT=x\r\nFormat_TXT=a\r\nFormat_TXT=b\r\n", "G",
         [](GroupData& g) {
             // Row 0 is ActiveX, so it is written upper-cased and gives
             // DefaultForThumbnail=ActiveX. Rows 1 and 2 are both marked; row 2 is the last, so it
             // wins. Skipping the ActiveX row, row 1 numbers 0 and row 2 numbers 1, which gives
             // Default=1.
             g.FS[0].Format = "activex";
             g.FS[0].DefThumb = "true";
             g.FS[1].Def = "True";
             g.FS[2].Def = "TRUE";
         },
         "[G]\r\nDefaultForThumbnail=ActiveX\r\nDefault=1\r\nFormat_ACTIVEX=x\t\t\r\nFormat_TXT=a\t\t\r\n"
         "Format_TXT=b\t\t\r\n\r\n"},
        {"without a marked row a numbered default stays, any other goes",
         "[G]\r\nDefault=3\r\nDefaultForThumbnail=ActiveX\r\nFormat_TXT=a\r\n",
         "G",
         {},
         "[G]\r\nDefault=3\r\nFormat_TXT=a\t\t\r\n\r\n"},
        {"uncommented lines naming format_ go, commented ones stay",
         "[G]\r\nNote=see format_txt\r\n;Format_TXT=old\r\n  ; format_x=1\r\n "
         "Format_TXT=indented\r\nFormat_TXT=a\r\n",
         "G",
         {},
         "[G]\r\n;Format_TXT=old\r\n  ; format_x=1\r\nFormat_TXT=a\t\t\r\n\r\n"},
        {"each non-empty memo line is a pattern key", "[G]\r\nStartFile=old\r\n", "G",
         [](GroupData& g) {
             g.Pattern = {"a", "", "c"};
         },
         "[G]\r\nStartFile=a\r\nStartFile_3=c\r\n\r\n"},
        {"an empty memo leaves the pattern key", "[G]\r\nStartFile=old\r\n", "G",
         [](GroupData& g) { g.Pattern.clear(); }, "[G]\r\nStartFile=old\r\n\r\n"},
        {"TABs and line breaks in cells become single spaces", "[G]\r\nk=1\r\n", "G",
         [](GroupData& g) {
             // The CRLF in "p\r\nq" becomes one space, not two. The lone CR and LF in "d\re\nf"
             // each become one space. The format cell is upper-cased after its TAB is replaced.
             g.FS = {{"", "t\txt", "a\tb", "p\r\nq", "d\re\nf", ""}};
         },
         "[G]\r\nk=1\r\nFormat_T XT=a b\tp q\td e f\r\n\r\n"},
        {"the header is upper-cased whole, a comment after it included",
         "[pdf] ; Note\r\nk=1\r\n",
         "PDF",
         {},
         "[PDF] ; NOTE\r\nk=1\r\n\r\n"},
        {"UTF-8 characters in a header keep their bytes",
         "[\xe2\x82\xac|x] ; \xe4\xb8\xad\r\nk=1\r\n",
         "\xe2\x82\xac|X",
         {},
         "[\xe2\x82\xac|X] ; \xe4\xb8\xad\r\nk=1\r\n\r\n"},
        {"a bracketed name inside the section does not end it",
         "[DOC]\r\n; see [PDF] too\r\nk=[PDF]\r\nFormat_TXT=a\r\n[PDF]\r\nFormat_TXT=p\r\n",
         "DOC",
         {},
         "[DOC]\r\n; see [PDF] too\r\nk=[PDF]\r\nFormat_TXT=a\t\t\r\n\r\n[PDF]\r\nFormat_TXT=p\r\n"},
        // The store replaces exactly the lines the load showed: no format line is lost and no
        // text of a neighbouring section comes in, whatever the line ends.
        {"a section joined to the next by lone LFs",
         "[DOC]\r\nFormat_TXT=a\nHeaderSize=5\n[PDF]\nFormat_TXT=p\r\n",
         "DOC",
         {},
         "[DOC]\r\nHeaderSize=5\r\nFormat_TXT=a\t\t\r\n\r\n[PDF]\nFormat_TXT=p\r\n"},
        {"a file with LF line ends only",
         "[A]\nFormat_TXT=a\n[B]\nFormat_HTML=b\n",
         "B",
         {},
         "[A]\nFormat_TXT=a\n[B]\r\nFormat_HTML=b\t\t\r\n\r\n"},
        {"an indented header ends the section",
         "[DOC]\r\nFormat_TXT=a\r\n  [X]\r\nFormat_TXT=x\r\n",
         "DOC",
         {},
         "[DOC]\r\nFormat_TXT=a\t\t\r\n\r\n  [X]\r\nFormat_TXT=x\r\n"},
        {"a line of a bracket without its close does not",
         "[DOC]\r\nFormat_TXT=a\r\n[open\r\nFormat_TXT=c\r\n",
         "DOC",
         {},
         "[DOC]\r\n[open\r\nFormat_TXT=a\t\t\r\nFormat_TXT=c\t\t\r\n\r\n"},
        {"nor does a byte 26",
         "[DOC]\r\n\x1a\r\nFormat_TXT=a\r\n",
         "DOC",
         {},
         "[DOC]\r\n\x1a\r\nFormat_TXT=a\t\t\r\n\r\n"},
        {"the group goes to the section its extension field names",
         "[X]\r\nExtensions=DOC|RTF\r\nHeaderSize=10\r\n",
         "X",
         {},
         "[X]\r\nExtensions=DOC|RTF\r\nHeaderSize=10\r\n[DOC|RTF]\r\nHeaderSize=10\r\n\r\n"},
        {"a fit type beyond the list stays as it is",
         "[G]\r\nFitpage=9\r\n",
         "G",
         {},
         "[G]\r\nFitpage=9\r\n\r\n"},
        {"a chosen fit type replaces it", "[G]\r\nFitpage=9\r\n", "G", [](GroupData& g) { g.FT = 3; },
         "[G]\r\nFitpage=3\r\n\r\n"},
        {"the first of two sections of the name is the group's",
         "[G]\r\nk=1\r\n[H]\r\n[g]\r\nk=2\r\n",
         "G",
         {},
         "[G]\r\nk=1\r\n\r\n[H]\r\n[g]\r\nk=2\r\n"},
    };
    // c.what is streamed into every expectation, so a failure names its case.
    for (const Case& c : cases) {
        Put(c.before);
        const SaveResult r = LoadEditSave(path_, c.group, c.edit);
        EXPECT_TRUE(r.Written) << c.what;
        EXPECT_EQ(r.Message, "") << c.what;
        EXPECT_EQ(Bytes(), c.after) << c.what;
    }
}

// Everything outside the group's first section, including BOM, NUL, byte 26, lone CR, 0xFF and a
// second [PDF] header, must come back byte for byte.
TEST_F(SaveOptionTest, BytesOutsideTheSectionSurviveWhateverTheyAre) {
    using namespace std::string_literals;
    // The s suffix makes these std::string literals, so the embedded NUL bytes are kept instead of
    // ending the string.
    const std::string before = "\xEF\xBB\xBF; lf only\n[A]\na=\0x\n\x1a\n[B]\rb=1\r"s;
    const std::string after = "[C]\nFormat_TXT=c\n\xFF\0\r\n[PDF]\r\nk=1"s;
    // g is built by hand rather than loaded. The existing format line is therefore replaced by
    // g.FS, and HS 7 adds a HeaderSize line ahead of it.
    Put(before + "[PDF]\r\nFormat_TXT=x\r\n\r\n" + after);
    GroupData g;
    g.Ext = "PDF";
    g.HS = 7;
    g.FS = {{"", "TXT", "x", "", "", ""}};
    EXPECT_TRUE(SaveOption(path_, g, true).Written);
    EXPECT_EQ(Bytes(), before + "[PDF]\r\nHeaderSize=7\r\nFormat_TXT=x\t\t\r\n\r\n" + after);
}

// There are two ways to skip the store: a false flag, and a group with an empty Ext. Both must
// report not Written and leave the bytes as Put wrote them.
TEST_F(SaveOptionTest, NothingHappensWithoutAGroupToStore) {
    Put("[G]\r\nFormat_TXT=a\r\n");
    GroupData g = FillData(path_, "G", GroupData{}).Data;
    EXPECT_FALSE(SaveOption(path_, g, false).Written);
    g.Ext.clear();
    EXPECT_FALSE(SaveOption(path_, g, true).Written);
    EXPECT_EQ(Bytes(), "[G]\r\nFormat_TXT=a\r\n");
}

// In both cases the section is found for single key writes, but the section is not rebuilt. The
// HeaderSize key is written, the format rows are not, and the result carries a fixed message.
TEST_F(SaveOptionTest, ASectionThatCannotBeRebuiltKeepsItsKeysAndReportsIt) {
    struct Case {
        const char* before;
        const char* ext;
        const char* after;
    } cases[] = {
        // An indented header is a section for the keys, but no group header line.
        {"  [PDF]\r\nFormat_TXT=a\r\n", "PDF", "  [PDF]\r\nFormat_TXT=a\r\nHeaderSize=9\r\n"},
        // The extension field names sections in upper case.
        {"[PDF]\r\nFormat_TXT=a\r\n", "pdf", "[PDF]\r\nFormat_TXT=a\r\nHeaderSize=9\r\n"},
    };
    for (const Case& c : cases) {
        Put(c.before);
        GroupData g;
        g.Ext = c.ext;
        g.HS = 9;
        g.FS = {{"", "HTML", "b", "", "", ""}};
        const SaveResult r = SaveOption(path_, g, true);
        EXPECT_FALSE(r.Written);
        EXPECT_EQ(r.Message, "Invalid INI file record. Cannot continue saving. Exiting");
        // Single keys that state their default are written too; only their values matter here.
        const std::string bytes = Bytes();
        // Only the prefix is compared, because keys stating their default values may be appended
        // after HeaderSize=9.
        EXPECT_EQ(bytes.substr(0, std::string(c.after).size()), c.after) << c.before;
        // Not rebuilding means no format row reaches the file.
        EXPECT_EQ(bytes.find("Format_HTML"), std::string::npos);
    }
}

// The last line "a=1" has no line end, so the store adds CRLF before the new header. Row 0 is
// marked True and is not ActiveX, so it is number 0 and gives Default=0.
TEST_F(SaveOptionTest, NewGroupIsAppendedAndRebuilt) {
    Put("[A]\r\na=1");
    GroupData g;
    g.Ext = "NEW|GRP";
    g.Pattern = {"MZ*"};
    g.FS = {{"True", "TXT", "a.exe", "%fn%", "d", ""}};
    EXPECT_TRUE(SaveOption(path_, g, true).Written);
    EXPECT_EQ(Bytes(),
              "[A]\r\na=1\r\n[NEW|GRP]\r\nStartFile=MZ*\r\nDefault=0\r\nFormat_TXT=a.exe\t%fn%\td\r\n\r\n");
    // Reloading the appended section must give back exactly the pages that were stored.
    EXPECT_EQ(FillData(path_, "NEW|GRP", GroupData{}).Data, g);
}

// The names a list holds, in its order.
std::vector<std::string> Names(const GroupList& list) {
    std::vector<std::string> names;
    for (const GroupEntry& entry : list)
        names.emplace_back(entry.Name);
    return names;
}

// When the store can tell (Listed has a value), it reports the names its store added. Merging
// those into the list read before must equal a fresh read of the file. When Listed is empty, the
// caller has to read the file again.
TEST_F(SaveOptionTest, TheListAfterAStoreIsKnownWithoutReadingTheFileAgain) {
    struct Case {
        const char* what;
        std::string before;
        const char* ext;
        bool known; // whether the store tells the list
    } cases[] = {
        {"an edited group lists as before", "[B]\r\nk=1\r\n[A]\r\nFormat_TXT=a\r\n", "A", true},
        {"a new group goes among the names", "[C]\r\n[A]\r\nx=1", "B|X", true},
        {"a new group after a same name that is spelled otherwise", "[b]\r\n[C]\r\n", "B", true},
        {"a new group named as a common section lists nothing", "[A]\r\n", "GENERAL", true},
        {"a dropped line that lists as a group", "[A]\r\n[format_x\r\nk=1\r\n[B]\r\n", "A", false},
        {"a section found without its header line", "  [PDF]\r\nFormat_TXT=a\r\n", "PDF", false},
    };
    for (const Case& c : cases) {
        Put(c.before);
        const GroupList before = ListGroups(c.before);
        // The group may not exist yet; FillData then gives default pages, and Ext names where the
        // store goes.
        GroupData g = FillData(path_, c.ext, GroupData{}).Data;
        g.Ext = c.ext;
        g.FS = {{"", "TXT", "b", "", "", ""}};
        const SaveResult r = SaveOption(path_, g, true);
        EXPECT_EQ(r.Listed.has_value(), c.known) << c.what;
        if (!r.Listed) continue;
        std::vector<std::string> merged = Names(before);
        for (const std::string& added : Names(*r.Listed))
            merged.insert(std::upper_bound(merged.begin(), merged.end(), added), added);
        EXPECT_EQ(merged, Names(ListGroups(Bytes()))) << c.what;
    }
}

// The bytes a store tells it changed, put in place of what the file held there, give the file
// it wrote.
std::string Applied(const std::string& before, const StoreStep& step) {
    // The reported step must lie inside the old file and its `before` bytes must match the old
    // file at that offset; otherwise splicing would describe a different change.
    EXPECT_LE(step.offset + step.before.size(), before.size());
    EXPECT_EQ(before.substr(step.offset, step.before.size()), step.before);
    // Splice: keep the bytes before offset, put `after`, and resume past the replaced length. For
    // example, "abcxyde" with offset 3, before "xy" and after "z" gives "abczde".
    return before.substr(0, step.offset) + step.after + before.substr(step.offset + step.before.size());
}

TEST_F(SaveOptionTest, TheBytesAStoreTellsItChangedAreTheOnesItChanged) {
    struct Case {
        const char* what;
        std::string before;
        const char* ext;
    } cases[] = {
        {"an edited section between others", "[A]\r\nk=1\r\n[B]\r\nFormat_TXT=a\r\n[C]\r\n", "B"},
        {"a section added after a last line without its end", "[A]\r\nk=1", "NEW"},
        {"a section whose keys were written but which cannot be rebuilt", "[PDF]\r\nFormat_TXT=a\r\n", "pdf"},
    };
    for (const Case& c : cases) {
        Put(c.before);
        // The section is looked up by the upper-cased name, because the lower-case "pdf" case
        // still needs its existing keys loaded.
        GroupData g = FillData(path_, UpperText(c.ext), GroupData{}).Data;
        g.Ext = c.ext;
        g.HS = 9;
        g.FS = {{"", "HTML", "b", "", "", ""}};
        const SaveResult r = SaveOption(path_, g, true);
        ASSERT_TRUE(r.Step) << c.what;
        EXPECT_EQ(Applied(c.before, *r.Step), Bytes()) << c.what;
    }
    // A store that finds the section as it would write it writes nothing, and tells nothing.
    EXPECT_TRUE(SaveOption(path_, FillData(path_, "PDF", GroupData{}).Data, true).Step);
    const std::string stored = Bytes();
    // Storing the same loaded pages again matches the section's bytes as they stand, so no step is
    // reported and the file stays as it is.
    EXPECT_FALSE(SaveOption(path_, FillData(path_, "PDF", GroupData{}).Data, true).Step);
    EXPECT_EQ(Bytes(), stored);
}

TEST_F(DelSectionTest, TheBytesItTellsItChangedAreTheOnesItChanged) {
    // Each text is deleted under a present name, a differently cased one, and an absent one.
    // DelSection returns true and reports a step in every combination, and applying that step must
    // reproduce the file.
    for (const std::string before : {"[A]\r\nk=1\r\n[B]\r\nx=2\r\n[C]\r\n", "[A]\r\n[B]", "[A]\r\n"}) {
        for (const char* name : {"B", "b", "Z"}) {
            Put(before);
            std::optional<StoreStep> made;
            ASSERT_TRUE(DelSection(path_, name, &made));
            ASSERT_TRUE(made);
            EXPECT_EQ(Applied(before, *made), Bytes()) << before << " " << name;
        }
    }
}

// The bracketed header is cut, but its line end and any text after the bracket stay. The section's
// lines become one ";Removed section - " line naming the section as passed. In the first case,
// "k=1", ";c" and the blank line all collapse into that marker.
TEST_F(DelSectionTest, LeavesTheMarkerWhereTheSectionWas) {
    struct Case {
        std::string before, name, after;
    } cases[] = {
        {"[A]\r\na=1\r\n[DOC|RTF]\r\nk=1\r\n;c\r\n\r\n[B]\r\n", "DOC|RTF",
         "[A]\r\na=1\r\n\r\n;Removed section - DOC|RTF\r\n[B]\r\n"},
        // A header in another letter case goes too; text after its bracket stays on the line.
        {"[doc|rtf] ; x\r\nk=1\r\n[B]\r\n", "DOC|RTF", " ; x\r\n;Removed section - DOC|RTF\r\n[B]\r\n"},
        // A long name is written whole.
        {"[" + std::string(2000, 'X') + "]\r\nk=1\r\n", std::string(2000, 'X'),
         "\r\n;Removed section - " + std::string(2000, 'X') + "\r\n"},
    };
    for (const Case& c : cases) {
        Put(c.before);
        EXPECT_TRUE(DelSection(path_, c.name));
        EXPECT_EQ(Bytes(), c.after);
        // ReadExts must no longer list the deleted name.
        for (const GroupEntry& e : ReadExts(path_))
            EXPECT_NE(e.Name, c.name);
    }
}

// The delete that rebuilds only the section gives the bytes of the delete over the whole text,
// for sections in every place and shape, and for names it must leave to the whole text.
TEST(SectionDeleted, JoinedPiecesAreThePlainDeletesBytes) {
    // The texts cover a BOM, a duplicated name, no final line end, mixed LF and CR ends, an
    // indented header with a comment, and an empty text. The names include one with a line break
    // in it and an empty one.
    const std::string texts[] = {
        "[A]\r\na=1\r\n[DOC|RTF]\r\nk=1\r\n;c\r\n\r\n[B]\r\n",
        "\xEF\xBB\xBF[doc|rtf]\r\nk=1\r\n[DOC|RTF]\r\nk=2\r\n", // a BOM, the name twice
        "[A]\r\n[DOC|RTF]",                                     // last line, no line end
        "[A]\n  [ doc|rtf ] ; c\nk=1\r[B]\nx=[DOC|RTF]\n",      // blanks, LF and CR ends
        "k=1\r\n[A]\r\n",                                       // the name absent
        "",
    };
    for (const std::string& text : texts)
        for (const std::string name : {"DOC|RTF", "A", "B", "MISSING", "DOC\r\n|RTF", ""}) {
            // The three pieces, joined in order, must equal the bytes of the plain delete over the
            // whole text.
            const SectionDeletion deleted = SectionDeleted(text, name);
            EXPECT_EQ(std::string(deleted.before) + deleted.section + std::string(deleted.after),
                      SectionDeletedPlain(text, name))
                << text << " / " << name;
        }
}

// A line counts as default-valued only if it matches a default line in full, ignoring case. Extra
// blanks, another spelling of the value such as 0 or 00, or an empty line do not match.
TEST(GroupRules, DefaultValuedLinesCompareWholeWithoutCase) {
    for (const char* line : {"HeaderSize=1024", "headersize=1024", "DISABLEVIEWER=NO", "Default=",
                             "StartFile=", "PreferredThumbnailType=default", "DisableThumbnails=no"})
        EXPECT_TRUE(IsDefaultValuedLine(line)) << line;
    for (const char* line :
         {"HeaderSize = 1024", "DisableViewer=0", "HeaderSize=1024 ", "Width=00", "Default=0", ""})
        EXPECT_FALSE(IsDefaultValuedLine(line)) << line;
}

// Rows are numbered by counting only the non-ActiveX rows: TXT gets 0 and HTML gets 1. The ActiveX
// row itself gives 101, and an index past the three rows gives -1.
TEST(GroupRules, FormatLineNumberSkipsActiveXRows) {
    const std::vector<FormatLineRow> rows = {
        {"", "TXT", "", "", "", ""}, {"", "activex", "", "", "", ""}, {"", "HTML", "", "", "", ""}};
    EXPECT_EQ(FormatLineNumber(rows, 0), 0);
    EXPECT_EQ(FormatLineNumber(rows, 1), 101);
    EXPECT_EQ(FormatLineNumber(rows, 2), 1);
    EXPECT_EQ(FormatLineNumber(rows, 3), -1);
}

} // namespace

namespace {

// Every line is already in the form the store writes: three TAB-joined columns, then a blank line
// before [Z]. Loading all 100000 rows and storing them must therefore change no byte.
TEST_F(SaveOptionTest, ASectionOfAHundredThousandLinesLoadsAndStoresWhole) {
    std::string text = "[A]\r\na=1\r\n[BIG]\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "Format_TXT=conv" + std::to_string(i) + ".exe\t%fn%\td\r\n";
    Put(text + "\r\n[Z]\r\nz=1\r\n");
    const GroupData g = FillData(path_, "BIG", GroupData{}).Data;
    ASSERT_EQ(g.FS.size(), 100000u);
    EXPECT_TRUE(SaveOption(path_, g, true).Written);
    EXPECT_EQ(Difference(Bytes(), text + "\r\n[Z]\r\nz=1\r\n"), "");
}

} // namespace
