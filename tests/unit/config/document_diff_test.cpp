// SPDX-License-Identifier: MIT
#include "config/document_diff.h"

#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using config::DiffDocuments;
using config::DocumentChange;
using Kind = DocumentChange::Kind;
using namespace std::string_literals;

// Joins the pieces that config::Visible returns into one string and wraps each marked piece in
// braces, so an expected string can spell out bytes the eye cannot see: "a\tb" becomes "a{⇥}b".
// With utf8 false, high bytes stay as text.
std::string Visible(std::string_view text, bool utf8 = true) {
    std::string out;
    for (const config::VisiblePiece& p : config::Visible(text, utf8))
        out += p.mark ? "{" + p.bytes + "}" : p.bytes;
    return out;
}

// Gives the short tag that starts each expected description. The "?" after the switch is reached
// only for a value outside the listed enumerators.
const char* KindName(Kind k) {
    switch (k) {
    case Kind::SectionAdded:
        return "section+";
    case Kind::SectionRemoved:
        return "section-";
    case Kind::SectionMoved:
        return "section moved";
    case Kind::KeyChanged:
        return "key";
    case Kind::KeyAdded:
        return "key+";
    case Kind::KeyRemoved:
        return "key-";
    case Kind::KeyMoved:
        return "key moved";
    case Kind::FormatChanged:
        return "format";
    case Kind::FormatAdded:
        return "format+";
    case Kind::FormatRemoved:
        return "format-";
    case Kind::LineAdded:
        return "line+";
    case Kind::LineRemoved:
        return "line-";
    case Kind::LineEnd:
        return "line end";
    case Kind::ByteOrderMark:
        return "bom";
    }
    return "?";
}

// The last test checks that each of the four line ends renders as exactly one marked piece, so
// front() is the whole rendering: "\r\n" gives "{\\r\\n}" and "" gives "{∅}".
std::string End(std::string_view end) {
    return "{" + config::VisibleLineEnd(end).front().bytes + "}";
}

// One change in one line: kind, [section], key or format number, values, and the line ends
// when they differ.
std::string Describe(const DocumentChange& c) {
    std::string s = KindName(c.kind);
    // A change that lies before any header has no section and prints "-", as in "key - top: 1 =>
    // 2".
    s += c.hasHeader ? " [" + c.section + "]" : " -";
    // Zero means the change is not a format line. Format lines count from 1 within their section,
    // so the second one prints "#2".
    if (c.formatNumber) s += " #" + std::to_string(c.formatNumber);
    // The earlier key shows only when its spelling differs, as in "headersize => HeaderSize". A
    // key moved under the same name prints once.
    if (!c.keyBefore.empty() && c.keyBefore != c.key) s += " " + c.keyBefore + " =>";
    if (!c.key.empty()) s += " " + c.key;
    // Values appear when either side is non-empty. An added blank line has neither, so it reads
    // just "line+ [A]".
    if (!c.before.empty() || !c.after.empty()) s += ": " + Visible(c.before) + " => " + Visible(c.after);
    // Added or removed keys, lines and formats never print their line ends, because only one side
    // of them exists. Only changes that pair a before with an after show "(before => after)".
    if (c.beforeEnd != c.afterEnd && c.kind != Kind::KeyAdded && c.kind != Kind::KeyRemoved &&
        c.kind != Kind::LineAdded && c.kind != Kind::LineRemoved && c.kind != Kind::FormatAdded &&
        c.kind != Kind::FormatRemoved)
        s += " (" + End(c.beforeEnd) + " => " + End(c.afterEnd) + ")";
    return s;
}

// Describes each change in the order DiffDocuments returns it, so a whole comparison can be
// checked against one vector of strings.
std::vector<std::string> Diff(const std::string& before, const std::string& after) {
    std::vector<std::string> out;
    for (const DocumentChange& c : DiffDocuments(before, after))
        out.push_back(Describe(c));
    return out;
}

struct Case {
    const char* name;
    std::string before, after;
    // The expected descriptions, in order; empty means the texts must compare as unchanged.
    std::vector<std::string> changes;
};

TEST(DiffDocuments, ListsEachChangeUnderItsSection) {
    // Shared base text; its Format_TXT line is #1 and its Format_HTML line is #2 within [PDF].
    const std::string pdf = "[PDF]\r\nHeaderSize=2048\r\nFormat_TXT=a\tb\tc\r\nFormat_HTML=h\t\t\r\n";
    const std::vector<Case> cases = {
        {"equal texts", pdf, pdf, {}},
        {"both empty", "", "", {}},
        {"key value",
         pdf,
         "[PDF]\r\nHeaderSize=4096\r\nFormat_TXT=a\tb\tc\r\nFormat_HTML=h\t\t\r\n",
         {"key [PDF] HeaderSize: 2048 => 4096"}},
        {"key added and removed",
         "[A]\r\nx=1\r\ny=2\r\n",
         "[A]\r\ny=2\r\nz=3\r\n",
         {"key- [A] x: 1 => ", "key+ [A] z:  => 3"}},
        {"key moved in its section",
         "[A]\r\nx=1\r\ny=2\r\n",
         "[A]\r\ny=2\r\nx=1\r\n",
         {"key moved [A] x: 1 => 1"}},
        {"key spelled in another case pairs with itself",
         "[A]\r\nheadersize=1\r\n",
         "[A]\r\nHeaderSize=1\r\n",
         {"key [A] headersize => HeaderSize: 1 => 1"}},
        {"only the line end of a key",
         "[A]\r\nx=1\r\n",
         "[A]\r\nx=1\n",
         {"key [A] x: 1 => 1 ({\\r\\n} => {\\n})"}},
        {"a last line without line end",
         "[A]\r\nx=1",
         "[A]\r\nx=1\r\n",
         {"key [A] x: 1 => 1 ({∅} => {\\r\\n})"}},
        {"format line changed keeps its number",
         pdf,
         "[PDF]\r\nHeaderSize=2048\r\nFormat_TXT=a\tB\tc\r\nFormat_HTML=h\t\t\r\n",
         {"format [PDF] #1 Format_TXT: Format_TXT=a{⇥}b{⇥}c => Format_TXT=a{⇥}B{⇥}c"}},
        {"format type changed",
         "[A]\r\nFormat_TXT=a\r\n",
         "[A]\r\nFormat_HTML=a\r\n",
         {"format [A] #1 Format_HTML: Format_TXT=a => Format_HTML=a"}},
        {"format line inserted before others changes none of them",
         pdf,
         "[PDF]\r\nHeaderSize=2048\r\nFormat_IMAGE=i\t\t\r\nFormat_TXT=a\tb\tc\r\nFormat_HTML=h\t\t\r\n",
         {"format+ [PDF] #1 Format_IMAGE:  => Format_IMAGE=i{⇥⇥}"}},
        {"format line removed is numbered as it was",
         pdf,
         "[PDF]\r\nHeaderSize=2048\r\nFormat_TXT=a\tb\tc\r\n",
         {"format- [PDF] #2 Format_HTML: Format_HTML=h{⇥⇥} => "}},
        {"comment and blank lines",
         "[A]\r\nx=1\r\n",
         "[A]\r\n;note\r\nx=1\r\n\r\n",
         {"line+ [A]:  => ;note", "line+ [A]"}},
        {"only the line ends of a header and a blank line",
         "[A]\r\n\r\nx=1\r\n",
         "[A]\n\nx=1\r\n",
         {"line end [A]: [A] => [A] ({\\r\\n} => {\\n})", "line end [A] ({\\r\\n} => {\\n})"}},
        {"header spelled anew",
         "[pdf]\r\nx=1\r\n",
         "[PDF]\r\nx=1\r\n",
         {"line- [PDF]: [pdf] => ", "line+ [PDF]:  => [PDF]"}},
        {"section added and removed",
         "[A]\r\na=1\r\n[B]\r\nb=1\r\n",
         "[A]\r\na=1\r\n[C]\r\nc=1\r\n",
         {"section+ [C]", "section- [B]"}},
        {"sections in another order",
         "[A]\r\n[B]\r\n[C]\r\n",
         "[B]\r\n[C]\r\n[A]\r\n",
         {"section moved [A]"}},
        {"sections of one name pair in order",
         "[A]\r\nx=1\r\n[a]\r\nx=2\r\n",
         "[A]\r\nx=1\r\n[a]\r\nx=3\r\n",
         {"key [a] x: 2 => 3"}},
        {"lines before the first header", "top=1\r\n[A]\r\n", "top=2\r\n[A]\r\n", {"key - top: 1 => 2"}},
        {"byte order mark", "\xEF\xBB\xBF[A]\r\n", "[A]\r\n", {"bom -: \xEF\xBB\xBF => "}},
        {"bytes that are not text",
         "[A]\r\nx=\x01\r\n",
         "[A]\r\nx=\xFF \r\n",
         {"key [A] x: {<01>} => {<ff>·}"}},
    };
    // Names each case in the failure output, since all cases run in one test.
    for (const Case& c : cases)
        EXPECT_EQ(Diff(c.before, c.after), c.changes) << c.name;
}

// Whatever the texts, no change is reported exactly when they are equal byte for byte, so a
// view saying "no changes" never hides one.
TEST(DiffDocuments, ReportsNothingExactlyWhenTheTextsAreEqual) {
    // Pieces chosen to collide: headers and keys differing only in case, a byte order mark, empty
    // and blank-only lines, and a line that is neither key nor header.
    const std::vector<std::string> pieces = {
        "[A]", "[a]", "[B]", "x=1",          "x=2", "X=1", "Format_TXT=1\t2", "format_txt=1\t2",
        ";c",  "",    " ",   "\xEF\xBB\xBF", "y"};
    // The empty end lets two pieces run into one line, e.g. "[A]" followed by "x=1" gives
    // "[A]x=1".
    const std::vector<std::string> ends = {"\r\n", "\n", "\r", ""};
    // A fixed seed makes every run compare the same 3000 pairs.
    std::mt19937 random(28);
    auto make = [&] {
        std::string text;
        // Between 0 and 7 lines, so the empty text is among the inputs.
        const int lines = static_cast<int>(random() % 8);
        for (int i = 0; i < lines; ++i)
            text += pieces[random() % pieces.size()] + ends[random() % ends.size()];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string a = make();
        // Every third round compares a text with itself, since two random texts seldom match and
        // the equal side would otherwise rarely be tested.
        const std::string b = round % 3 == 0 ? a : make();
        // Checks both directions at once: an empty result for different texts fails, and so does a
        // change reported for equal ones.
        EXPECT_EQ(DiffDocuments(a, b).empty(), a == b) << "[" << a << "] vs [" << b << "]";
    }
}

// A comparison told to stop ends early instead of listing everything.
TEST(DiffDocuments, EndsEarlyWhenToldToStop) {
    std::string a, b;
    // Three sections, each with one changed key, so a full comparison yields exactly three
    // changes.
    for (int i = 0; i < 3; ++i) {
        a += "[S" + std::to_string(i) + "]\r\nx=1\r\n";
        b += "[S" + std::to_string(i) + "]\r\nx=2\r\n";
    }
    // The stop flag is already set before the comparison starts.
    const std::atomic<bool> stop = true;
    EXPECT_EQ(DiffDocuments(a, b).size(), 3u);
    // Only asks for fewer than the full list, not for an empty one.
    EXPECT_LT(DiffDocuments(a, b, &stop).size(), 3u);
}

TEST(Visible, MarksWhatTheEyeCannotSee) {
    const struct {
        const char* name;
        std::string text;
        bool utf8;
        std::string shown;
    } cases[] = {
        {"plain", "a b", true, "a b"},
        {"tab anywhere", "a\tb\t", true, "a{⇥}b{⇥}"},
        {"trailing blanks only", " a  ", true, " a{··}"},
        {"control bytes", "\x01x\x7f"s, true, "{<01>}x{<7f>}"},
        {"nul", "a\0b"s, true, "a{<00>}b"},
        {"well-formed UTF-8", "\xC3\xA9\xE2\x82\xAC", true, "\xC3\xA9\xE2\x82\xAC"},
        {"stray byte in UTF-8", "a\xE9z", true, "a{<e9>}z"},
        {"overlong form", "\xC0\x80", true, "{<c0><80>}"},
        {"surrogate", "\xED\xA0\x80", true, "{<ed><a0><80>}"},
        {"cut character at the end", "\xE2\x82", true, "{<e2><82>}"},
        {"Windows-1252 keeps high bytes as text", "a\xE9z", false, "a\xE9z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Visible(c.text, c.utf8), c.shown) << c.name;
    // Each line end renders as its escape text; a missing end shows as ∅.
    for (const auto& [end, shown] : {std::pair{"\r\n", "\\r\\n"}, {"\n", "\\n"}, {"\r", "\\r"}, {"", "∅"}}) {
        const auto pieces = config::VisibleLineEnd(end);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(pieces[0].mark);
        EXPECT_EQ(pieces[0].bytes, shown);
    }
}

} // namespace
