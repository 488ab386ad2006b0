// SPDX-License-Identifier: MIT
// Which value a profile read finds, and how it shapes values and defaults.
#include "support/ini_profile.h"

#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::string_literals;

namespace {

// One row of the read table: the file's bytes, the section, key and default asked for, and the
// value and found flag the read must return. As the Defaults rows show, found does not simply mean
// that the key exists. An empty stored value gives false. An absent key gives true only when the
// default has non-blank text.
struct ReadCase {
    const char* what;
    std::string file;
    std::string section, key, defaultValue;
    std::string value;
    bool found;
};

// Lets gtest name a failing row by its what text rather than print the whole struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

// Parameterised over ReadCase; each INSTANTIATE block below adds one group of rows under its own
// prefix.
class IniRead : public testing::TestWithParam<ReadCase> {};

// Each case is read from memory and from a real file; both must agree with the expectation.
TEST_P(IniRead, FindsTheValueThatTheProfileRulesGive) {
    const ReadCase& c = GetParam();
    // IniDocument parses the row's bytes straight from memory. The second read goes through a real
    // file, and both must match the same row.
    const IniString inMemory = IniDocument(c.file).Read(c.section, c.key, c.defaultValue);
    EXPECT_EQ(inMemory.value, c.value);
    EXPECT_EQ(inMemory.found, c.found);

    // A fresh folder per row, so each row's t.ini holds only its own bytes. Write returns the
    // file's path, which ReadIniString takes as its last argument.
    TestFolder folder;
    const IniString fromFile = ReadIniString(c.section, c.key, c.defaultValue, folder.Write("t.ini", c.file));
    EXPECT_EQ(fromFile.value, c.value);
    EXPECT_EQ(fromFile.found, c.found);
}

// Shared by the Keys rows: a blank-padded value, a tab-padded value, a padded key, and a value
// holding tabs, %fn% and a second '=' that must stay part of the value.
const std::string kSample =
    "[s]\r\na=  v w  \r\nb=\tv\t\r\n  k1 = v1\r\nFormat_TXT=app.exe\t%fn%\tdesc=x\r\n";

// Any of CR LF, LF or lone CR ends a line, also mixed in one file. A missing final line end, a
// leading UTF-8 byte order mark and a line holding only byte 26 do not hide k. In the last row the
// caller's name with a CR LF pair matches the header "[a b]", so that pair counts as one blank.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniRead,
    testing::Values(ReadCase{"CR LF", "[s]\r\nk=v\r\n", "s", "k", "d", "v", true},
                    ReadCase{"LF only", "[s]\nj=1\nk=v\n", "s", "k", "d", "v", true},
                    ReadCase{"CR only", "[s]\rj=1\rk=v\r", "s", "k", "d", "v", true},
                    ReadCase{"mixed", "[t]\nk=x\r[s]\r\nj=1\rk=v\n", "s", "k", "d", "v", true},
                    ReadCase{"no final line end", "[s]\r\nk=v", "s", "k", "d", "v", true},
                    ReadCase{"byte order mark", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "d", "v", true},
                    ReadCase{"line of byte 26", "[s]\r\n\x1a\r\nk=v\r\n", "s", "k", "d", "v", true},
                    ReadCase{"CR LF inside the name", "[a b]\r\nk=v\r\n", "a\r\nb", "k", "d", "v", true}));

// Section names compare without letter case and without surrounding blanks, and a name runs to the
// last ']' of its line. So "[A] ; [note]" is the section "A] ; [note", and asking for "A" gives
// the default. A line "[open" without ']' is not a header, while "[x]=1" is one. The empty name
// addresses the lines before the first header; these come first, so their k wins over the one
// under "[]".
INSTANTIATE_TEST_SUITE_P(
    Headers, IniRead,
    testing::Values(ReadCase{"text after ]", "[A] ; comment\r\nk=v\r\n", "a", "k", "d", "v", true},
                    ReadCase{"blanks inside", "[ B ]\r\nk=v\r\n", "B", "k", "d", "v", true},
                    ReadCase{"blanks before", "   [C]\r\nk=v\r\n", "C", "k", "d", "v", true},
                    ReadCase{"letter after ]", "[D]x\r\nk=v\r\n", "D", "k", "d", "v", true},
                    ReadCase{"name up to the last ]", "[a]b]\r\nk=v\r\n", "a]b", "k", "d", "v", true},
                    ReadCase{"bracket in a comment", "[A] ; [note]\r\nk=v\r\n", "A] ; [note", "k", "d", "v",
                             true},
                    ReadCase{"the short name misses it", "[A] ; [note]\r\nk=v\r\n", "A", "k", "d", "d", true},
                    ReadCase{"[open is no header", "[s]\r\n[open\r\nk=v\r\n", "s", "k", "d", "v", true},
                    ReadCase{"[x]=1 is a header", "[s]\r\n[x]=1\r\nk=v\r\n", "x", "k", "d", "v", true},
                    ReadCase{"lines before any header", "k=v\r\n[s]\r\nk=w\r\n", "", "k", "d", "v", true},
                    ReadCase{"[] comes after them", "k=v\r\n[]\r\nk=w\r\n", "", "k", "d", "v", true}));

// Keys and values lose blanks and tabs at both ends, keys match without ASCII case, and only the
// first '=' splits the line. Lines starting with ';' or '#' are ordinary keys. Only the first line
// of a key and the first section of a name are searched, so b under the later [S] is not found.
// 0xC4 and 0xE4 do not match, so high bytes are not case-folded. A NUL byte ends a key, both in
// the file and in the caller's name.
INSTANTIATE_TEST_SUITE_P(
    Keys, IniRead,
    testing::Values(
        ReadCase{"value trimmed", kSample, "s", "a", "d", "v w", true},
        ReadCase{"tabs trimmed", kSample, "s", "b", "d", "v", true},
        ReadCase{"key trimmed", kSample, "s", "k1", "d", "v1", true},
        ReadCase{"case and later =", kSample, "S", "format_txt", "d", "app.exe\t%fn%\tdesc=x", true},
        ReadCase{"comment-like key", "[s]\r\n;k=hidden\r\n", "s", ";k", "d", "hidden", true},
        ReadCase{"hash key", "[s]\r\n#h=x\r\n", "s", "#h", "d", "x", true},
        ReadCase{"line without =", "[s]\r\nk\r\n", "s", "k", "d", "d", true},
        ReadCase{"first line of the key", "[s]\r\nk=first\r\nK=second\r\n", "s", "k", "d", "first", true},
        ReadCase{"first section only (a)", "[s]\r\na=1\r\n[t]\r\nz=0\r\n[S]\r\na=2\r\nb=3\r\n", "s", "a", "d",
                 "1", true},
        ReadCase{"first section only (b)", "[s]\r\na=1\r\n[t]\r\nz=0\r\n[S]\r\na=2\r\nb=3\r\n", "s", "b", "d",
                 "d", true},
        ReadCase{"upper-case A-umlaut", "[s]\r\n\xC4=1\r\n", "s", "\xE4", "d", "d", true},
        ReadCase{"same A-umlaut", "[s]\r\n\xC4=1\r\n", "s", "\xC4", "d", "1", true},
        ReadCase{"high bytes pass", "[s]\r\nk=\x80\xFF\r\n", "s", "k", "d", "\x80\xFF", true},
        ReadCase{"NUL ends the key", "[s]\r\nb\0c=2\r\n"s, "s", "b", "d", "2", true},
        ReadCase{"NUL ends the key before its blanks", "[s]\r\nb \0c=2\r\n"s, "s", "b", "d", "2", true},
        ReadCase{"the whole key with NUL is not found", "[s]\r\nb\0c=2\r\n"s, "s", "bc", "d", "d", true},
        ReadCase{"the caller's key ends at NUL", "[s]\r\nb=2\r\n", "s", "b\0x"s, "d", "2", true}));

// Byte 26 is trimmed like a blank. One matching pair of double or single quotes around the whole
// value is removed, keeping the blanks inside. A lone, unmatched, mixed or inner quote stays as
// stored. Empty quotes give the default with found false. A 9000-byte value comes back cut to 8191
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Values, IniRead,
    testing::Values(ReadCase{"byte 26 trimmed", "[s]\r\nk=\x1a v \x1a\r\n", "s", "k", "d", "v", true},
                    ReadCase{"NUL ends the value", "[s]\r\nk=v\0w\r\n"s, "s", "k", "d", "v", true},
                    ReadCase{"double quotes", "[s]\r\nk=\"v\"\r\n", "s", "k", "d", "v", true},
                    ReadCase{"blanks inside quotes", "[s]\r\nk=\" v \"\r\n", "s", "k", "d", " v ", true},
                    ReadCase{"single quotes", "[s]\r\nk='v'\r\n", "s", "k", "d", "v", true},
                    ReadCase{"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", "d", "d", false},
                    ReadCase{"one pair only", "[s]\r\nk=\"a\"b\"\r\n", "s", "k", "d", "a\"b", true},
                    ReadCase{"lone quote", "[s]\r\nk=\"\r\n", "s", "k", "d", "\"", true},
                    ReadCase{"open quote", "[s]\r\nk=\"v\r\n", "s", "k", "d", "\"v", true},
                    ReadCase{"close quote", "[s]\r\nk=v\"\r\n", "s", "k", "d", "v\"", true},
                    ReadCase{"mixed quotes", "[s]\r\nk='v\"\r\n", "s", "k", "d", "'v\"", true},
                    ReadCase{"text after quotes", "[s]\r\nk=\"v\" x\r\n", "s", "k", "d", "\"v\" x", true},
                    ReadCase{"text before quotes", "[s]\r\nk=x\"v\"\r\n", "s", "k", "d", "x\"v\"", true},
                    ReadCase{"long value cut", "[s]\r\nk=" + std::string(9000, 'x') + "\r\n", "s", "k", "d",
                             std::string(8191, 'x'), true}));

// An empty or blank-only stored value falls back to the default, with found false. The default
// loses trailing spaces but not tabs or leading spaces, and it loses one pair of quotes. A default
// of spaces only comes back whole. A 9000-byte default is cut to 8191 bytes, like a value.
INSTANTIATE_TEST_SUITE_P(
    Defaults, IniRead,
    testing::Values(ReadCase{"present and empty", "[s]\r\nk=\r\n", "s", "k", "5", "5", false},
                    ReadCase{"present, only blanks", "[s]\r\nk= \t \r\n", "s", "k", "5", "5", false},
                    ReadCase{"present, empty, no default", "[s]\r\nk=\r\n", "s", "k", "", "", false},
                    ReadCase{"absent key", "[s]\r\nj=1\r\n", "s", "k", "5", "5", true},
                    ReadCase{"absent section", "[t]\r\nk=1\r\n", "s", "k", "5", "5", true},
                    ReadCase{"absent, no default", "[s]\r\n", "s", "k", "", "", false},
                    ReadCase{"default loses trailing spaces", "", "s", "k", "dflt  ", "dflt", true},
                    ReadCase{"default keeps leading spaces", "", "s", "k", "  dflt", "  dflt", true},
                    ReadCase{"default keeps trailing tab", "", "s", "k", "dflt\t", "dflt\t", true},
                    ReadCase{"default unquoted", "", "s", "k", "\"q\"", "q", true},
                    ReadCase{"default of spaces only", "", "s", "k", "   ", "   ", false},
                    ReadCase{"long default cut", "", "s", "k", std::string(9000, 'd'), std::string(8191, 'd'),
                             true}));

// Three paths that cannot be read as a file: an absent file, a file in an absent folder, and a
// folder named like an ini file.
TEST(IniReadFile, AMissingOrUnreadableFileGivesTheDefault) {
    TestFolder folder;
    std::filesystem::create_directory(folder.Path() + "folder.ini");
    for (const std::string& path : {folder.Path() + "missing.ini", folder.Path() + "no/such/folder.ini",
                                    folder.Path() + "folder.ini"}) {
        SCOPED_TRACE(path);
        // Each path gives the default as an absent key does. Found is true with the default "5"
        // and false with an empty default, and no section names are listed.
        const IniString withDefault = ReadIniString("s", "k", "5", path);
        EXPECT_EQ(withDefault.value, "5");
        EXPECT_TRUE(withDefault.found);
        EXPECT_FALSE(ReadIniString("s", "k", "", path).found);
        EXPECT_TRUE(IniSectionNames(path).empty());
    }
    // Load tells these cases apart: a folder gives no document at all, while an absent file loads
    // as an empty document.
    EXPECT_FALSE(IniDocument::Load(folder.Path() + "folder.ini").has_value());
    ASSERT_TRUE(IniDocument::Load(folder.Path() + "missing.ini").has_value());
    EXPECT_TRUE(IniDocument::Load(folder.Path() + "missing.ini")->Bytes().empty());
}

// Nothing may keep a copy of a file between reads: a rewrite of the same size within the
// same second must be seen by the next read.
TEST(IniReadFile, EveryReadSeesTheFileAsItIsNow) {
    TestFolder folder;
    const std::string path = folder.Write("t.ini", "[s]\r\nk=1\r\n");
    EXPECT_EQ(ReadIniString("s", "k", "", path).value, "1");
    for (const char* next : {"2", "3", "4"}) {
        // Write overwrites t.ini in place; the next read must return the digit just written, not
        // the one before.
        folder.Write("t.ini", "[s]\r\nk="s + next + "\r\n");
        EXPECT_EQ(ReadIniString("s", "k", "", path).value, next);
    }
}

// A loaded copy remembers where it last found a section; writes elsewhere move that section,
// and a write can even put a header of the same name before it.
TEST(IniDocumentRead, ReadsFollowSectionsThatWritesMoved) {
    // [b] starts after [a]'s two lines; the reads below must still find it after each write shifts
    // it.
    IniDocument doc("[a]\r\nk=1\r\n[b]\r\nk=2\r\n");
    EXPECT_EQ(doc.Read("b", "k", "").value, "2");
    // A 100-byte line added to [a] moves [b] further into the bytes.
    doc.Write("a", "long", std::string(100, 'x'));
    EXPECT_EQ(doc.Read("b", "k", "").value, "2");
    // [a]'s lines, k=1 and the long one, are replaced by "[b]" and "k=3", so a second [b] header
    // now stands before the old one.
    doc.WriteSection("a", {"[b]", "k=3"});
    // The name matches without case and the first [b] is now the new one, so its k=3 is read, not
    // the old k=2.
    EXPECT_EQ(doc.Read("B", "k", "").value, "3");
    doc.Write("b", "k", "4");
    // The write changed k in the first [b] only; the old [b] still holds k=2.
    EXPECT_EQ(doc.Bytes(), "[a]\r\n[b]\r\nk=4\r\n[b]\r\nk=2\r\n");
}

// The file mixes LF, lone CR and CR LF line ends, and holds a key before any header, "[]", a case
// variant, a padded name, an unclosed "[open" and an indented "[x]=1" without a final line end.
TEST(IniSectionNames, ListsHeadersInFileOrderAsSpelled) {
    TestFolder folder;
    const std::string path =
        folder.Write("t.ini", "k=0\r\n[Zeta]\r\n[alpha]\n[]\r\n[ZETA]\r[ spaced ]\r\n[open\r\n  [x]=1");
    // Names keep their spelling, both case variants of Zeta stay, surrounding blanks go, and the
    // empty "[]" and "[open" are skipped.
    const std::vector<std::string> expected{"Zeta", "alpha", "ZETA", "spaced", "x"};
    EXPECT_EQ(IniSectionNames(path), expected);
    // A file without headers lists nothing, not even an empty name for its headerless lines.
    EXPECT_TRUE(IniSectionNames(folder.Write("plain.ini", "a=1\r\nb=2\r\n")).empty());
}

} // namespace
