// SPDX-License-Identifier: MIT
// Where profile writes put their bytes, and that they touch nothing else. Every case runs
// twice: one call at a time on a real file, and as one batch on an IniDocument; both must give
// the expected bytes.
#include "support/ini_profile.h"

#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// One write step. The test calls WriteIniSection with lines when wholeSection is set, and
// otherwise WriteIniString with key and value.
struct Op {
    std::string section, key, value;
    std::vector<std::string> lines; // used when `key` is empty: a whole-section write
    bool wholeSection = false;
};
// A key write; lines stay empty.
Op Put(std::string s, std::string k, std::string v) {
    return Op{std::move(s), std::move(k), std::move(v), {}, false};
}
// A whole-section write; key and value stay empty.
Op PutSection(std::string s, std::vector<std::string> lines) {
    return Op{std::move(s), "", "", std::move(lines), true};
}

// A write row: the file's bytes, the steps applied in order, and the exact bytes expected
// afterwards.
struct WriteCase {
    const char* what;
    std::string before;
    std::vector<Op> ops;
    std::string after;
};
// Names a failing row by its what text in gtest output.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.what;
}

// Reads the file in binary mode, so CR and LF bytes reach the comparison untranslated.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, OneByOneAndBatchGiveTheExpectedBytes) {
    const WriteCase& c = GetParam();
    TestFolder folder;
    // The same starting bytes go to a real file and to an in-memory document, and each step is
    // applied to both.
    const std::string path = folder.Write("t.ini", c.before);
    IniDocument batch(c.before);
    for (const Op& op : c.ops) {
        if (op.wholeSection) {
            // Each file write must report success, including writes that leave the bytes as they
            // are.
            EXPECT_TRUE(WriteIniSection(op.section, op.lines, path));
            batch.WriteSection(op.section, op.lines);
        } else {
            EXPECT_TRUE(WriteIniString(op.section, op.key, op.value, path));
            batch.Write(op.section, op.key, op.value);
        }
    }
    EXPECT_EQ(Slurp(path), c.after);
    EXPECT_EQ(batch.Bytes(), c.after);
    // Changed must be true exactly when the final bytes differ from the start, so a row whose
    // bytes end as they began must leave it false.
    EXPECT_EQ(batch.Changed(), c.after != c.before);
}

// An existing line is rewritten in place. The file keeps its own spelling of section and key, and
// the line keeps its own line end, while blanks around '=' are dropped. A key line without '='
// gains one. A key cut at NUL in the file is rewritten under its short name, losing the rest; a
// caller's key cut at NUL adds b=3. The value is stored as given: not trimmed, not unquoted, not
// cut at 9000 bytes. CR, LF and CR LF in section, key or value each become one space. The empty
// section addresses the lines before the first header.
INSTANTIATE_TEST_SUITE_P(
    Replace, IniWrite,
    testing::Values(
        WriteCase{"keeps the file's spelling",
                  "[sec]\r\nKEY=old\r\n",
                  {Put("SEC", "key", "new")},
                  "[sec]\r\nKEY=new\r\n"},
        WriteCase{
            "keeps the line's own LF", "[s]\r\na=1\nb=2\r\n", {Put("s", "a", "9")}, "[s]\r\na=9\nb=2\r\n"},
        WriteCase{"keeps the line's own CR", "[s]\ra=1\rb=2", {Put("s", "a", "9")}, "[s]\ra=9\rb=2"},
        WriteCase{"last line without line end", "[s]\r\na=1", {Put("s", "a", "9")}, "[s]\r\na=9"},
        WriteCase{"blanks around = go", "[s]\r\n  k1 = v1 \r\n", {Put("s", "k1", "x")}, "[s]\r\nk1=x\r\n"},
        WriteCase{"key without =", "[s]\r\nk\r\nz=1\r\n", {Put("s", "k", "v")}, "[s]\r\nk=v\r\nz=1\r\n"},
        // A key name ends at NUL: the line is the key's, and it is rewritten under that name.
        WriteCase{
            "NUL ends the key in the file", "[s]\r\nb\0c=2\r\n"s, {Put("s", "b", "3")}, "[s]\r\nb=3\r\n"},
        WriteCase{
            "NUL ends the caller's key", "[s]\r\nz=1\r\n", {Put("s", "b\0c"s, "3")}, "[s]\r\nz=1\r\nb=3\r\n"},
        WriteCase{
            "first line of the key", "[s]\r\nk=1\r\nK=2\r\n", {Put("s", "k", "3")}, "[s]\r\nk=3\r\nK=2\r\n"},
        WriteCase{"first section of the name",
                  "[s]\r\na=1\r\n[t]\r\na=1\r\n[S]\r\na=1\r\n",
                  {Put("s", "a", "2")},
                  "[s]\r\na=2\r\n[t]\r\na=1\r\n[S]\r\na=1\r\n"},
        WriteCase{"empty value", "[s]\r\nk=1\r\n", {Put("s", "k", "")}, "[s]\r\nk=\r\n"},
        WriteCase{"value as given", "[s]\r\nk=1\r\n", {Put("s", "k", " \"q\" ")}, "[s]\r\nk= \"q\" \r\n"},
        WriteCase{"9000 bytes written whole",
                  "[s]\r\nk=1\r\n",
                  {Put("s", "k", std::string(9000, 'v'))},
                  "[s]\r\nk=" + std::string(9000, 'v') + "\r\n"},
        WriteCase{"line breaks become spaces",
                  "[a b]\r\nk x=1\r\n",
                  {Put("a\nb", "k\r\nx", "1\r\n2\r3\n4")},
                  "[a b]\r\nk x=1 2 3 4\r\n"},
        WriteCase{"lines before the first header",
                  "k=1\r\n[s]\r\nk=1\r\n",
                  {Put("", "k", "2")},
                  "k=2\r\n[s]\r\nk=1\r\n"}));

// A write whose value already reads back the same leaves the bytes alone, even when the stored
// blanks, letter case or quotes differ from the given text. A whole-section write of the lines
// already present also keeps the header's trailing text.
INSTANTIATE_TEST_SUITE_P(
    Unchanged, IniWrite,
    testing::Values(WriteCase{"same value", "[s]\r\nk = v \r\n", {Put("S", "K", "v")}, "[s]\r\nk = v \r\n"},
                    WriteCase{"same as read through quotes",
                              "[s]\r\nk=\"v\"\r\n",
                              {Put("s", "k", "v")},
                              "[s]\r\nk=\"v\"\r\n"},
                    WriteCase{"empty stays empty", "[s]\r\nk=\r\n", {Put("s", "k", "")}, "[s]\r\nk=\r\n"},
                    // Stored '"v"' reads as "v"; writing "v" must store something that reads back as v.
                    WriteCase{"quotes that a read removes",
                              "[s]\r\nk='\"v\"'\r\n",
                              {Put("s", "k", "\"v\"")},
                              "[s]\r\nk=\"v\"\r\n"},
                    WriteCase{"section rewritten as it is",
                              "[s] x\r\na=1\r\n;c\r\n[t]\r\n",
                              {PutSection("s", {"a=1", ";c"})},
                              "[s] x\r\na=1\r\n;c\r\n[t]\r\n"}));

// A new key goes after the section's last non-blank line, before trailing empty or blank lines and
// before a closing byte 26. It always ends in CR LF, even in an LF file. A last line or header
// without a line end gets CR LF first. The key keeps the caller's spelling. For the empty section
// the line goes at the very top, after any byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Insert, IniWrite,
    testing::Values(
        WriteCase{"after the comment, before the blank line",
                  "[A]\r\na=1\r\n;comment\r\n\r\n[B]\r\nb=1\r\n",
                  {Put("A", "new", "2")},
                  "[A]\r\na=1\r\n;comment\r\nnew=2\r\n\r\n[B]\r\nb=1\r\n"},
        WriteCase{"blank lines of blanks stay after it",
                  "[A]\na=1\n \t\n\n[B]\n",
                  {Put("a", "k", "v")},
                  "[A]\na=1\nk=v\r\n \t\n\n[B]\n"},
        WriteCase{"before a closing byte 26",
                  "[A]\r\na=1\r\n\x1a",
                  {Put("A", "k", "v")},
                  "[A]\r\na=1\r\nk=v\r\n\x1a"},
        WriteCase{
            "last line gets its line end first", "[A]\r\na=1", {Put("A", "b", "2")}, "[A]\r\na=1\r\nb=2\r\n"},
        WriteCase{"empty section", "[A]\r\n\r\n[B]\r\n", {Put("A", "k", "v")}, "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        WriteCase{"header at the end of the file", "[A]", {Put("A", "k", "v")}, "[A]\r\nk=v\r\n"},
        WriteCase{"key spelled as given", "[A]\r\n", {Put("a", "NewKey", "v")}, "[A]\r\nNewKey=v\r\n"},
        WriteCase{
            "empty lines before the first header", "\r\n[A]\r\n", {Put("", "k", "v")}, "k=v\r\n\r\n[A]\r\n"},
        WriteCase{"after a byte order mark",
                  "\xEF\xBB\xBF[A]\r\n",
                  {Put("", "k", "v")},
                  "\xEF\xBB\xBFk=v\r\n[A]\r\n"}));

// An absent section is appended at the end with no blank line before it. Its header and key end in
// CR LF whatever the file uses, and a missing final line end is added first. In the last row "[A]
// ; [note]" is the section "A] ; [note" by the last-']' rule, so writing to A appends a second
// header.
INSTANTIATE_TEST_SUITE_P(
    NewSection, IniWrite,
    testing::Values(
        WriteCase{"no blank line before it",
                  "[A]\r\na=1\r\n",
                  {Put("B", "k", "v")},
                  "[A]\r\na=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{
            "final line end added first", "[A]\r\na=1", {Put("B", "k", "v")}, "[A]\r\na=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"LF file keeps its LF", "[A]\na=1\n", {Put("B", "k", "v")}, "[A]\na=1\n[B]\r\nk=v\r\n"},
        WriteCase{"empty file", "", {Put("Sec", "Key", "v")}, "[Sec]\r\nKey=v\r\n"},
        WriteCase{"byte order mark only",
                  "\xEF\xBB\xBF",
                  {Put("Sec", "Key", "v")},
                  "\xEF\xBB\xBF[Sec]\r\nKey=v\r\n"},
        WriteCase{"a near name is another section",
                  "[A] ; [note]\r\n",
                  {Put("A", "k", "v")},
                  "[A] ; [note]\r\n[A]\r\nk=v\r\n"}));

// WriteSection keeps the first matching header line, trailing text included. It replaces every
// line after it up to the next header, comments and empty lines too, which is why the empty line
// before [Z] goes. Later sections of the same name stay, an absent one is appended, and no lines
// leave the header alone. Breaks inside a given line become spaces, so the "[t]" after a=1 cannot
// open a section.
INSTANTIATE_TEST_SUITE_P(
    WholeSection, IniWrite,
    testing::Values(
        WriteCase{
            "replaces every line up to the next header",
            "[G]\r\na=1\r\n;note\r\n\r\n[DOC|RTF] ; x\r\nHeader=1\r\n\r\nFormat_A=b\r\n;c\r\n\r\n[Z]\nz=1\n",
            {PutSection("doc|rtf", {";Removed section - DOC|RTF"})},
            "[G]\r\na=1\r\n;note\r\n\r\n[DOC|RTF] ; x\r\n;Removed section - DOC|RTF\r\n[Z]\nz=1\n"},
        WriteCase{"only the first section of the name",
                  "[s]\r\na=1\r\n[s]\r\na=2\r\n",
                  {PutSection("S", {"b=3", "c"})},
                  "[s]\r\nb=3\r\nc\r\n[s]\r\na=2\r\n"},
        WriteCase{"absent section appended",
                  "[s]\r\na=1",
                  {PutSection("t", {"x=1", "y=2"})},
                  "[s]\r\na=1\r\n[t]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"header at the end of the file", "[s]", {PutSection("s", {"x=1"})}, "[s]\r\nx=1\r\n"},
        WriteCase{"no lines empties it", "[s]\r\na=1\r\n[t]\r\n", {PutSection("s", {})}, "[s]\r\n[t]\r\n"},
        WriteCase{"line breaks in a line become spaces",
                  "[s]\r\n",
                  {PutSection("s", {"a=1\r\n[t]"})},
                  "[s]\r\na=1 [t]\r\n"}));

// In the group save, the key writes change [PDF] first. The whole-section write then drops
// Format_A and the empty line before [DOC], and Size is rewritten in place to 22; x=1 is already
// there and stays. In the second row, keys given to "a" and "b" go into [A] and [B], and an empty
// value writes "x=". In the last row "[t]=1" reads as a header, so k=v lands under it and [s] is
// left empty. The second "[t]" key is therefore not found in [s] and is inserted right after its
// header.
INSTANTIATE_TEST_SUITE_P(
    Sequences, IniWrite,
    testing::Values(
        WriteCase{"a group save",
                  "[General]\r\nx=1\r\n\r\n[PDF]\r\nHeader=%PDF\r\nFormat_A=a.exe\r\n\r\n[DOC]\r\nz=1\r\n",
                  {Put("PDF", "Header", "%PDF-"), Put("PDF", "Size", "21"), Put("PDF", "Fit", ""),
                   PutSection("PDF", {"Header=%PDF-", "Size=21", "Fit=", "Format_B=b.exe"}),
                   Put("PDF", "Size", "22"), Put("General", "x", "1")},
                  "[General]\r\nx=1\r\n\r\n[PDF]\r\nHeader=%PDF-\r\nSize=22\r\nFit=\r\nFormat_B=b.exe\r\n["
                  "DOC]\r\nz=1\r\n"},
        WriteCase{"new sections then keys into them",
                  "",
                  {Put("A", "a", "1"), Put("B", "b", "1"), Put("a", "c", "2"), Put("b", "b", "2"),
                   Put("C", "x", "")},
                  "[A]\r\na=1\r\nc=2\r\n[B]\r\nb=2\r\n[C]\r\nx=\r\n"},
        WriteCase{"a key that opens a section",
                  "[s]\r\n",
                  {Put("s", "[t]", "1"), Put("t", "k", "v"), Put("s", "[t]", "2")},
                  "[s]\r\n[t]=2\r\n[t]=1\r\nk=v\r\n"}));

// Every byte kind that a hand-edited file may hold survives a write to another line.
TEST(IniWriteFixture, AWriteChangesOnlyItsOwnLine) {
    // The file comes from the folder named by FC_FIXTURES_DIR; an empty read means it could not be
    // read.
    const std::string original = Slurp(FC_FIXTURES_DIR "/ini/mixed_bytes.ini");
    ASSERT_FALSE(original.empty());
    // A write and the one span of the file it must change: oldLine as it stands in the original,
    // and newLine that replaces it.
    struct Case {
        std::string section, key, value, oldLine, newLine;
    };
    // The rows cover a high byte and padding around '=', tabs around '=', quoted text, a NUL with
    // text after it on the line, an insert after the last line of Thumbnails, and a line that ends
    // in LF alone.
    const Case cases[] = {
        {"general", "language", "Deutsch", "Language = \xE4nglish ", "Language=Deutsch"},
        {"General", "Indent", "4", "Indent\t=\t2", "Indent=4"},
        {"doc|rtf", "header", "x", "Header=\"{\\\\rtf\"", "Header=x"},
        {"DOC|RTF", "Format_TXT", "conv.exe", "Format_TXT=conv.exe\t%fn%\tText\0tail"s,
         "Format_TXT=conv.exe"},
        {"Thumbnails", "Size", "200", "Size=96", "Size=200"},
        {"Thumbnails", "New", "1", "Size=96\r\n", "Size=96\r\nNew=1\r\n"},
        {"General", "Flags", "off", "Flags=on\n", "Flags=off\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new folder per row, so each write starts from the untouched original.
        TestFolder folder;
        const std::string path = folder.Write("t.ini", original);
        // oldLine must occur exactly once, so replacing that one span in the original gives the
        // only expected result.
        const std::size_t at = original.find(c.oldLine);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(original.find(c.oldLine, at + 1), std::string::npos);
        ASSERT_TRUE(WriteIniString(c.section, c.key, c.value, path));
        std::string expected = original;
        expected.replace(at, c.oldLine.size(), c.newLine);
        EXPECT_EQ(Slurp(path), expected);
    }
}

TEST(IniWriteFixture, AnUnchangedValueLeavesTheFileUntouched) {
    TestFolder folder;
    // The stored value reads as v through its quotes and the blanks around '='.
    const std::string path = folder.Write("t.ini", "[s]\r\nk = \"v\"\r\n");
    struct stat before {
    }, after{};
    // stat records the inode before the writes, to compare with the one after.
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // Key and section differ in case and the value is given unquoted; both writes must still
    // report success.
    EXPECT_TRUE(WriteIniString("S", "K", "v", path));
    EXPECT_TRUE(WriteIniSection("s", {"k = \"v\""}, path));
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino); // a rewrite would have renamed a new file over it
}

} // namespace
