// SPDX-License-Identifier: MIT
// Byte-exact rules of the text helpers: trimming, case, numbers, flags, replacement and cutting.
#include "support/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(TrimBlanks, RemovesOnlyTabAndSpaceAtBothEnds) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {" \t ", ""},
        {"\t a b \t", "a b"},
        // The last byte is a CR, not a blank, so the SPACE before it stays.
        {"\t a b \r", "a b \r"},
        {"\na\n", "\na\n"},
        {"\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.in), c.out) << c.in;
}

TEST(LetterCase, FollowsTheLetterPairsOfWindows1252) {
    // Lower-case byte and its capital: ASCII, the letters Windows-1252 puts at 0x80-0x9F (š œ ž
    // and Ÿ, the capital of ÿ), and à-þ; ÷ and × are no letters, ß and µ have no capital there.
    std::vector<std::pair<int, int>> pairs = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (int b = 'a'; b <= 'z'; ++b)
        pairs.emplace_back(b, b - 32);
    for (int b = 0xE0; b <= 0xFE; ++b)
        if (b != 0xF7) pairs.emplace_back(b, b - 32);
    int upperOf[256], lowerOf[256];
    for (int b = 0; b < 256; ++b)
        upperOf[b] = lowerOf[b] = b;
    for (const auto& [lower, upper] : pairs) {
        upperOf[lower] = upper;
        lowerOf[upper] = lower;
    }
    // Byte by byte: no two bytes in a row form a UTF-8 character.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(static_cast<unsigned char>(UpperText(one)[0]), upperOf[b]) << b;
        EXPECT_EQ(static_cast<unsigned char>(LowerText(one)[0]), lowerOf[b]) << b;
    }
    EXPECT_EQ(UpperText("doc|rtf\0x"s), "DOC|RTF\0X"s);
    EXPECT_EQ(LowerText("DOC|RTF\0X"s), "doc|rtf\0x"s);
    EXPECT_EQ(UpperText("zip|\x9a\x9c\x9e\xff\xe9"), "ZIP|\x8a\x8c\x8e\x9f\xc9");
    EXPECT_EQ(LowerText("ZIP|\x8a\x8c\x8e\x9f\xc9"), "zip|\x9a\x9c\x9e\xff\xe9");
}

// A well-formed UTF-8 character keeps its bytes in both directions, so a UTF-8 document stays
// UTF-8; a byte that starts none is a single-byte letter as before.
TEST(LetterCase, KeepsUtf8CharactersWhole) {
    const struct {
        std::string in, upper, lower;
    } cases[] = {
        {"\xe2\x82\xac|doc", "\xe2\x82\xac|DOC", "\xe2\x82\xac|doc"},                         // euro sign
        {"\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87"}, // CJK
        {"\xf0\x9f\x98\x80x", "\xf0\x9f\x98\x80X", "\xf0\x9f\x98\x80x"},                      // four bytes
        {"\xc3\xa9T\xc3\x89", "\xc3\xa9T\xc3\x89", "\xc3\xa9t\xc3\x89"},                      // é, É
        // Ś, Ŋ, Ÿ, Ş: second bytes that are Windows-1252 letters on their own
        {"\xc5\x9a\xc5\x8a\xc5\xb8\xc5\x9e", "\xc5\x9a\xc5\x8a\xc5\xb8\xc5\x9e",
         "\xc5\x9a\xc5\x8a\xc5\xb8\xc5\x9e"},
        {"\xe0"
         "b",
         "\xc0"
         "B",
         "\xe0"
         "b"},                                                        // Windows-1252 letters
        {"\xc0\x9a", "\xc0\x8a", "\xe0\x9a"},                         // overlong lead
        {"\xe0\x80\x80", "\xc0\x80\x80", "\xe0\x80\x80"},             // overlong form
        {"\xed\xa0\x80", "\xcd\xa0\x80", "\xed\xa0\x80"},             // surrogate
        {"\xf4\x90\x80\x80", "\xd4\x90\x80\x80", "\xf4\x90\x80\x80"}, // beyond U+10FFFF
        {"\xe2\x82", "\xc2\x82", "\xe2\x82"},                         // cut short at the end
        {"\xf5\x80\x80\x80", "\xd5\x80\x80\x80", "\xf5\x80\x80\x80"}, // no lead byte
        {"\xc9\x9a", "\xc9\x9a", "\xc9\x9a"}, // É followed by š reads as one character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperText(c.in), c.upper) << c.in;
        EXPECT_EQ(LowerText(c.in), c.lower) << c.in;
    }
}

TEST(CompareTextOrdinal, UnsignedBytesThenLength) {
    const struct {
        std::string a, b;
        int result;
    } cases[] = {
        {"", "", 0},
        {"abc", "abc", 0},
        {"abc", "abd", 'c' - 'd'},
        {"ab", "abc", -1},
        {"abcd", "ab", 2},
        {"a", "A", 'a' - 'A'},
        {"\xFF", "a", 0xFF - 'a'}, // bytes above 127 count as large, not negative
        {"a\0b"s, "a\0c"s, 'b' - 'c'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareTextOrdinal(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(Numbers, DigitsOnlyWithThirtyTwoBitWrap) {
    const struct {
        std::string in;
        bool allDigits;
        int32_t value;
    } cases[] = {
        {"", false, 0},
        {"0", true, 0},
        {"12", true, 12},
        {"007", true, 7},
        {"-1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"+1", false, 0},
        {"1a", false, 0},
        {"2147483647", true, INT32_MAX},
        {"2147483648", true, INT32_MIN},
        {"4294967296", true, 0},
        {"4294967297", true, 1},
        {"1\0"s, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAllDigits(c.in), c.allDigits) << c.in;
        EXPECT_EQ(TextToIntOrZero(c.in), c.value) << c.in;
    }
}

TEST(Numbers, IntAndHexText) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-42), "-42");
    EXPECT_EQ(IntText(INT32_MIN), "-2147483648");
    EXPECT_EQ(HexText(0), "0");
    EXPECT_EQ(HexText(255), "ff");
    EXPECT_EQ(HexText(4096), "1000");
    EXPECT_EQ(HexText(4294967295u), "ffffffff");
}

TEST(Flags, TextIsTrueAndYesNo) {
    for (const char* text : {"ON", "on", "True", "YES", "1", "42", "007"})
        EXPECT_TRUE(TextIsTrue(text)) << text;
    // "2147483648" wraps to a negative number and so reads as false.
    for (const char* text : {"0", "-5", "", "no", "off", "y", " yes", "yes ", "true\t", "2147483648"})
        EXPECT_FALSE(TextIsTrue(text)) << text;
    EXPECT_EQ(BoolToYesNo(true), "yes");
    EXPECT_EQ(BoolToYesNo(false), "no");
}

TEST(CountChar, CountsEveryByteIncludingZero) {
    EXPECT_EQ(CountChar("a|b||c", '|'), 3);
    EXPECT_EQ(CountChar("", '|'), 0);
    EXPECT_EQ(CountChar("\0a\0"s, '\0'), 2);
}

TEST(ReplaceAllText, LeftToRightWithoutRescanningInsertedText) {
    const struct {
        std::string pattern, replacement, text, result;
        bool replaced;
    } cases[] = {
        {"aa", "a", "aaaa", "aa", true},   {"\r\n\r\n", "\r\n", "x\r\n\r\n\r\ny", "x\r\n\r\ny", true},
        {"a", "aa", "aba", "aabaa", true}, {"%x%", "%x%%x%", "%x%", "%x%%x%", true},
        {"A", "b", "aaa", "aaa", false}, // case matters
        {"", "z", "abc", "abc", false},    {"abc", "", "xabcabcx", "xx", true},
        {"q", "r", "", "", false},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceAllText(c.pattern, c.replacement, text), c.replaced) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

// Cuts fields off the front until the text is empty; returns every field and what was left
// after each cut.
template <typename Cut> std::vector<std::string> CutAll(std::string text, char delimiter, Cut cut) {
    std::vector<std::string> steps;
    do {
        steps.push_back(cut(text, delimiter));
        steps.push_back(text);
    } while (!text.empty());
    return steps;
}

TEST(CutToken, TrimsEveryFieldButTheLast) {
    using Steps = std::vector<std::string>;
    const struct {
        std::string text;
        char delimiter;
        Steps steps; // field, rest, field, rest, ...
    } cases[] = {
        {"a\tb", '\t', {"a", "b", "b", ""}},
        {"a , b", ',', {"a", " b", " b", ""}},
        {"x,,y", ',', {"x", ",y", "", "y", "y", ""}},
        {"  ", ',', {"  ", ""}},
        {"", '\t', {"", ""}},
        {" app.exe \t %fn% \tdesc ", '\t', {"app.exe", " %fn% \tdesc ", "%fn%", "desc ", "desc ", ""}},
        {"a,", ',', {"a", ""}},
        {",a", ',', {"", "a", "a", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutAll(c.text, c.delimiter, CutToken), c.steps) << c.text;
}

TEST(CutTokenAtChar, KeepsBlanksExceptWithSpaceAsDelimiter) {
    using Steps = std::vector<std::string>;
    const struct {
        std::string text;
        char delimiter;
        Steps steps;
    } cases[] = {
        {"doc||rtf", '|', {"doc", "|rtf", "", "rtf", "rtf", ""}},
        {"doc|", '|', {"doc", ""}},
        {"|doc", '|', {"", "doc", "doc", ""}},
        {" a | b ", '|', {" a ", " b ", " b ", ""}},
        {"  a  b  ", ' ', {"a", " b", "b", ""}},
        {"   ", ' ', {"", ""}},
        {"", '|', {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutAll(c.text, c.delimiter, CutTokenAtChar), c.steps) << c.text;
}

} // namespace
