// SPDX-License-Identifier: MIT
// TQStringList: entries, values, errors and the capacity limit; and the list helpers' rules for
// splitting lines and fields, searching, joining, and reading sections from real files.
#include "support/qlists.h"

#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Copies the texts in index order for whole-list comparisons.
Lines Entries(const TQStringList& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Get(i));
    return lines;
}

// Builds an unsorted list by Add, in the given order.
TQStringList ListOf(const Lines& lines) {
    TQStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

// The message of the EQListError that `action` raises, or "" when it raises none.
template <typename Action> std::string ErrorOf(Action action) {
    // Exceptions of other types pass through to gtest and fail the test.
    try {
        action();
    } catch (const EQListError& error) {
        return error.what();
    }
    return "";
}

TEST(TQStringList, EntriesKeepTheirValues) {
    TQStringList list;
    EXPECT_EQ(list.Count(), 0);
    // Add and AddObject return the index of the new entry.
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.AddObject("b", 7), 1);
    EXPECT_EQ(list.Add("c"), 2);
    list.Put(1, "B");
    EXPECT_EQ(list.Get(1), "B");
    EXPECT_EQ(list.GetObject(1), 7); // Put keeps the value
    // Delete shifts later entries down with their values, so B's 7 moves to index 0.
    list.Delete(0);
    EXPECT_EQ(Entries(list), (Lines{"B", "c"}));
    EXPECT_EQ(list.GetObject(0), 7);
    // Insert at Count appends.
    list.Insert(2, "d");
    EXPECT_EQ(Entries(list), (Lines{"B", "c", "d"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TQStringList, TextIsStoredUpToItsFirstZeroByte) {
    TQStringList list;
    // Both Add and Put keep the text only up to the first NUL, so "\0" stores an empty entry.
    list.Add("ab\0cd"s);
    list.Add("\0"s);
    EXPECT_EQ(Entries(list), (Lines{"ab", ""}));
    list.Put(1, "x\0y"s);
    EXPECT_EQ(list.Get(1), "x");
}

TEST(TQStringList, IndexErrorsLeaveTheListAsItWas) {
    // Get, Put, Delete and the value calls take indexes 0 to Count - 1. Insert also accepts Count,
    // so for it only 3 and -1 fail. The message carries the index as given.
    const struct {
        const char* name;
        void (*action)(TQStringList&);
        const char* message;
    } cases[] = {
        {"Get(-1)", [](TQStringList& l) { l.Get(-1); }, "List index (-1) out of bounds"},
        {"Get(Count)", [](TQStringList& l) { l.Get(2); }, "List index (2) out of bounds"},
        {"Put(Count)", [](TQStringList& l) { l.Put(2, "x"); }, "List index (2) out of bounds"},
        {"Delete(-3)", [](TQStringList& l) { l.Delete(-3); }, "List index (-3) out of bounds"},
        {"GetObject(5)", [](TQStringList& l) { l.GetObject(5); }, "List index (5) out of bounds"},
        {"PutObject(2)", [](TQStringList& l) { l.PutObject(2, 1); }, "List index (2) out of bounds"},
        {"Insert(Count + 1)", [](TQStringList& l) { l.Insert(3, "x"); }, "List index (3) out of bounds"},
        {"Insert(-1)", [](TQStringList& l) { l.Insert(-1, "x"); }, "List index (-1) out of bounds"},
    };
    for (const auto& c : cases) {
        // A fresh two-entry list per row, so each check starts from the same state.
        TQStringList list = ListOf({"a", "b"});
        EXPECT_EQ(ErrorOf([&] { c.action(list); }), c.message) << c.name;
        EXPECT_EQ(Entries(list), (Lines{"a", "b"})) << c.name;
    }
}

TEST(TQStringList, CapacityGrowsFourfoldUpToTheLimit) {
    // The real limit: the 67,108,865th entry would need a capacity of 4^14.
    EXPECT_EQ(kQListCapacityLimit, 268402689);
    // QListCapacityFor gives the next capacity for a list of n entries: 0 gives 4, 4 gives 16,
    // 67108863 gives 4^13. For 67108864 the next step, 4^14 = 268435456, is over the limit.
    EXPECT_EQ(QListCapacityFor(0), 4);
    EXPECT_EQ(QListCapacityFor(4), 16);
    EXPECT_EQ(QListCapacityFor(67108863), 67108864);
    EXPECT_EQ(ErrorOf([] { QListCapacityFor(67108864); }), "Invalid capacity value (268435456)");

    // A list with a small limit shows the same refusal on a real Add: 4, 16, then 64 > 63.
    TQStringList list(63);
    for (int i = 0; i < 16; ++i)
        list.Add(std::to_string(i));
    EXPECT_EQ(ErrorOf([&] { list.Add("16"); }), "Invalid capacity value (64)");
    // The refused Add leaves the 16 entries and the last text as they were.
    EXPECT_EQ(list.Count(), 16);
    EXPECT_EQ(list.Get(15), "15");
    // Deleting keeps the capacity; clearing returns to the capacity of a new list.
    list.Delete(15);
    list.Add("15");
    EXPECT_EQ(ErrorOf([&] { list.Add("16"); }), "Invalid capacity value (64)");
    // Clear drops back to capacity 4, so growth to 16 succeeds again.
    list.Clear();
    for (int i = 0; i < 16; ++i)
        list.Add(std::to_string(i));
    EXPECT_EQ(list.Count(), 16);
}

TEST(TQStringList, SortIgnoresLetterCaseAndCarriesValues) {
    TQStringList list;
    list.AddObject("beta", 2);
    list.AddObject("Alpha", 1);
    list.AddObject("[PDF]", 4);
    list.AddObject("GAMMA", 3);
    // The default comparison ignores ASCII case. "[PDF]" sorts first, as it does when letters
    // compare as lower case, '[' being below 'a'.
    list.Sort();
    EXPECT_EQ(Entries(list), (Lines{"[PDF]", "Alpha", "beta", "GAMMA"}));
    // Values travel with their texts: Alpha keeps 1 and GAMMA keeps 3.
    EXPECT_EQ(list.GetObject(1), 1);
    EXPECT_EQ(list.GetObject(3), 3);

    list.SetCaseSensitive(true);
    list.Sort();
    // Case-sensitive order is plain byte order: 'A' 0x41, 'G' 0x47, '[' 0x5B, 'b' 0x62.
    EXPECT_EQ(Entries(list), (Lines{"Alpha", "GAMMA", "[PDF]", "beta"}));
}

TEST(TQStringList, SortedListFindsItsPlaceAndHandlesDuplicates) {
    const struct {
        int duplicates;
        Lines after;
        std::string error;
    } cases[] = {
        {0, {"a", "B", "c"}, ""},
        {1, {"a", "b", "B", "c"}, ""},
        {2, {"a", "B", "c"}, "List will not accept duplicates"},
    };
    // "b" equals "B" without case. With Duplicates 0 the Add leaves the list as it was and returns
    // B's index 1. With 1 the new "b" goes in at index 1, before B. With 2 it throws.
    for (const auto& c : cases) {
        TQStringList list = ListOf({"c", "a", "B"});
        list.Duplicates = c.duplicates;
        // SetSorted sorts the present entries at once.
        list.SetSorted(true);
        EXPECT_EQ(Entries(list), (Lines{"a", "B", "c"}));
        int index = -1;
        EXPECT_EQ(ErrorOf([&] { index = list.Add("b"); }), c.error) << c.duplicates;
        EXPECT_EQ(Entries(list), c.after) << c.duplicates;
        if (c.error.empty()) {
            EXPECT_EQ(index, 1) << c.duplicates;
        }
        // Put is refused on a sorted list in every duplicates mode.
        EXPECT_EQ(ErrorOf([&] { list.Put(0, "z"); }), "Operation not allowed on a sorted list");
    }
    // Windows-1252's letter pairs beyond ASCII are one letter too, as LowerText pairs them (Š
    // and š); a UTF-8 É keeps its bytes, so it is not taken for a lone Windows-1252 é.
    TQStringList list = ListOf({"ZIP|\x8a", "\xc3\x89"});
    list.SetSorted(true);
    list.Add("zip|\x9a");
    list.Add("\xe3\x89");
    // "zip|\x9a" counts as equal to "ZIP|\x8a" and is not added, while "\xe3\x89" differs from
    // "\xc3\x89" and goes after it.
    EXPECT_EQ(Entries(list), (Lines{"ZIP|\x8a", "\xc3\x89", "\xe3\x89"}));
}

TEST(FindLine, ExactPrefixAndAnywhere) {
    const TQStringList list = ListOf({"[general]", "[pdf] ; comment", "[PDF]", "Format_TXT=x", "[doc|rtf]"});
    // FindLine returns the first index at or after start that matches, or -1. Exact compares whole
    // entries with case. Otherwise case is ignored, and prefix asks whether the entry begins with
    // the text, or else whether it holds it anywhere.
    const struct {
        std::string text;
        bool exact, prefix;
        int start, found;
    } cases[] = {
        {"[PDF]", true, false, 0, 2},
        {"[pdf]", true, true, 0, -1},      // exact ignores prefix; "[pdf] ; comment" is not equal
        {"[DOC|RTF]", true, false, 0, -1}, // exact does not fold case
        {"[DOC|RTF]", false, true, 0, 4},
        {"[PDF]", false, true, 0, 1}, // a header followed by a comment counts
        {"[PDF]", false, true, 2, 2},
        {"format_", false, true, 0, 3},
        {"txt=", false, false, 0, 3},
        {"TXT=", false, true, 0, -1},
        {"[general] and more", false, true, 0, -1}, // longer than the entry
        {"[PDF]", true, false, 5, -1},              // start == Count: nothing compared
        {"[PDF]", true, false, 99, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLine(list, c.text, c.exact, c.prefix, c.start), c.found)
            << c.text << " exact=" << c.exact << " prefix=" << c.prefix << " start=" << c.start;
}

TEST(SplitAtChar, FieldsBetweenDelimiters) {
    // SplitAtChar appends fields to whatever the list already holds. An empty field between or
    // before delimiters is kept unless skipEmpty, but a trailing delimiter adds none. Fields keep
    // their blanks, except that with ' ' as delimiter a run of blanks acts as one and gives no
    // empty fields. Sorting ignores case.
    const struct {
        std::string text;
        char delimiter;
        bool skipEmpty, sort;
        Lines entries;
    } cases[] = {
        {"doc||rtf", '|', false, false, {"doc", "", "rtf"}},
        {"doc||rtf", '|', true, false, {"doc", "rtf"}},
        {"doc|", '|', false, false, {"doc"}},
        {"|doc", '|', false, false, {"", "doc"}},
        {" doc | rtf", '|', false, false, {" doc ", " rtf"}},
        {"  b  a  ", ' ', false, false, {"b", "a"}},
        {"rtf|DOC|bmp", '|', false, true, {"bmp", "DOC", "rtf"}},
        {"", '|', false, false, {}},
    };
    for (const auto& c : cases) {
        TQStringList list = ListOf({});
        // The call takes sort before skipEmpty, the reverse of the row's field order.
        SplitAtChar(list, c.text, c.delimiter, c.sort, c.skipEmpty);
        EXPECT_EQ(Entries(list), c.entries) << c.text;
    }
    TQStringList list = ListOf({"kept"});
    SplitAtChar(list, "a|b", '|', false, false);
    EXPECT_EQ(Entries(list), (Lines{"kept", "a", "b"}));
}

TEST(SplitLines, LineEndsBlankLinesAndZeroBytes) {
    // Any of CR LF, lone CR or lone LF ends a line, and LF then CR counts as two ends. A final
    // line end adds no empty entry. skipBlank also drops lines of spaces and tabs. A NUL ends the
    // whole text, so "c" and "d" are lost.
    const struct {
        std::string text;
        bool skipBlank, sort;
        Lines entries;
    } cases[] = {
        {"a\r\n\r\nb", false, false, {"a", "", "b"}},
        {"a\r\n\r\nb", true, false, {"a", "b"}},
        {"a\n\rb", false, false, {"a", "", "b"}}, // LF CR is two line ends
        {"a\r\n", false, false, {"a"}},
        {"a\rb\nc", false, false, {"a", "b", "c"}},
        {"\r\n", false, false, {""}},
        {"", false, false, {}},
        {" \t\r\n x \r\n\t", true, false, {" x "}},
        {" \t\r\n x \r\n\t", false, false, {" \t", " x ", "\t"}},
        {"a\r\nb\0c\r\nd"s, false, false, {"a", "b"}},
        {"b\nA\nc", false, true, {"A", "b", "c"}},
    };
    for (const auto& c : cases) {
        TQStringList list;
        SplitLines(list, c.text, c.skipBlank, c.sort);
        EXPECT_EQ(Entries(list), c.entries) << c.text;
    }
}

TEST(JoinLines, EveryEntryEndsInCrLf) {
    // An empty list joins to "". Every entry, the last too, gets CR LF. With skip set, empty and
    // blank-only entries go, but "b " keeps its space.
    EXPECT_EQ(JoinLines(ListOf({}), false), "");
    EXPECT_EQ(JoinLines(ListOf({"a", "", " \t", "b "}), false), "a\r\n\r\n \t\r\nb \r\n");
    EXPECT_EQ(JoinLines(ListOf({"a", "", " \t", "b "}), true), "a\r\nb \r\n");
    // Splitting and joining keeps every line of a CR LF text.
    const std::string text = "[PDF]\r\n;c\r\n\r\nFormat_X=a\tb\r\n";
    TQStringList list;
    SplitLines(list, text, false, false);
    EXPECT_EQ(JoinLines(list, false), text);
}

TEST(ReadSectionLines, LinesOfTheFirstMatchingSection) {
    // ReadSectionLines starts after the first line that begins with the header, ignoring case and
    // any text after it, and stops at the next line beginning with '['. Only CR LF or lone CR end
    // a line; a lone LF stays as a character, so an LF-only file is one line and yields nothing.
    // Empty lines are skipped and blank ones kept. Byte 26 ends reading, a NUL cuts its own line,
    // and an empty header returns every non-empty line.
    const struct {
        const char* name;
        std::string file;
        std::string header;
        Lines lines;
    } cases[] = {
        {"basic",
         "[General]\r\nx=1\r\n[PDF]\r\nA=1\r\n  B = 2 \r\n[DOC]\r\nC=3\r\n",
         "[PDF]",
         {"A=1", "  B = 2 "}},
        {"case and comment", "[pdf] ; note\r\nA=1\r\n", "[PDF]", {"A=1"}},
        {"empty lines skipped, blank kept", "[PDF]\r\n\r\n \r\nA=1\r\n\r\n", "[PDF]", {" ", "A=1"}},
        {"first section only", "[PDF]\r\nA=1\r\n[PDF]\r\nB=2\r\n", "[PDF]", {"A=1"}},
        {"CR only", "[PDF]\rA=1\r[X]\rB=2", "[PDF]", {"A=1"}},
        {"lone LF is a character", "[PDF]\r\nA=1\nB=2\r\n", "[PDF]", {"A=1\nB=2"}},
        {"LF-only file is one line", "x=0\n[PDF]\nA=1\n", "[PDF]", {}},
        {"LF-only file starting with the header", "[PDF]\nA=1\n", "[PDF]", {}},
        {"byte 26 ends the file",
         "[PDF]\r\nA=1\r\n\x1a"
         "B=2\r\n",
         "[PDF]",
         {"A=1"}},
        {"indented header does not start", " [PDF]\r\nA=1\r\n", "[PDF]", {}},
        {"indented bracket does not end", "[PDF]\r\nA=1\r\n ;[x]\r\n", "[PDF]", {"A=1", " ;[x]"}},
        {"absent section", "[DOC]\r\nA=1\r\n", "[PDF]", {}},
        {"empty header reads every line", "[A]\r\nx\r\n\r\n[B]\r\ny", "", {"[A]", "x", "[B]", "y"}},
        {"zero byte cuts its line", "[PDF]\r\nA\0B\r\nC\r\n"s, "[PDF]", {"A", "C"}},
    };
    for (const auto& c : cases) {
        TestFolder scratch;
        // The last argument becomes the list's Duplicates setting.
        const TQStringList list = ReadSectionLines(c.header, scratch.Write("listfilter.ini", c.file), 1);
        EXPECT_EQ(Entries(list), c.lines) << c.name;
        EXPECT_EQ(list.Duplicates, 1) << c.name;
    }
    TestFolder scratch;
    // An absent file or a folder reads as nothing, and Duplicates is set even then.
    EXPECT_EQ(ReadSectionLines("[PDF]", scratch.Path() + "missing.ini", 0).Count(), 0);
    EXPECT_EQ(ReadSectionLines("[PDF]", scratch.Path(), 0).Count(), 0);
    EXPECT_EQ(ReadSectionLines("", "", 2).Duplicates, 2);
}

TEST(ReadSectionNames, NamesInFileOrderWithTheCaseMode) {
    TestFolder scratch;
    const std::string file = scratch.Write(
        "listfilter.ini", "k=0\r\n[Zeta]\r\n[alpha]\r\n[]\r\n[ZETA]\r\n[ spaced ]\r\n[doc|Rtf]\r\n");
    // caseMode 0 gives upper case, 1 lower case and 2 the file's spelling. Names lose their
    // blanks, and "[]" and the line before any header give nothing. Both Zeta spellings stay, and
    // sort orders them.
    const struct {
        int caseMode;
        bool sort;
        Lines names;
    } cases[] = {
        {0, false, {"ZETA", "ALPHA", "ZETA", "SPACED", "DOC|RTF"}},
        {1, false, {"zeta", "alpha", "zeta", "spaced", "doc|rtf"}},
        {2, false, {"Zeta", "alpha", "ZETA", "spaced", "doc|Rtf"}},
        {0, true, {"ALPHA", "DOC|RTF", "SPACED", "ZETA", "ZETA"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entries(ReadSectionNames(file, c.sort, false, c.caseMode)), c.names) << c.caseMode;
    // An absent file, or one with no headers, lists nothing.
    EXPECT_EQ(ReadSectionNames(scratch.Path() + "missing.ini", false, false, 0).Count(), 0);
    EXPECT_EQ(ReadSectionNames(scratch.Write("plain.ini", "a=1\r\n"), false, false, 0).Count(), 0);
}

TEST(ReadSectionNames, AZeroByteInOneNameKeepsTheNamesAfterIt) {
    TestFolder scratch;
    // The first header holds a NUL byte.
    const std::string file = scratch.Write("listfilter.ini", "[A\0B]\r\nx=1\r\n[PDF]\r\ny=2\r\n"s);
    const Lines names = Entries(ReadSectionNames(file, false, false, 0));
    ASSERT_FALSE(names.empty());
    // The read must go on past that NUL and still list PDF last.
    EXPECT_EQ(names.back(), "PDF");
}

} // namespace
