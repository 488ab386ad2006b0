// SPDX-License-Identifier: MIT
// The text example: reading of the three keys, line handling of both modes, font height,
// antialiasing and colour depths. Images are compared with images drawn from other texts.
#include "harness/text_thumbnail.h"
#include "harness_test_support.h"

#include <QFontMetrics>

namespace {

// Every thumbnail is 96 by 96; Band and the right-edge check assume this width.
const QSize kSize(96, 96);

// One installed face (scripts/deps.sh installs it), so the comparisons of line bands do not
// depend on which face the system picks for an unnamed font.
FontValue TestFont() {
    FontValue font;
    font.Name = "DejaVu Sans";
    return font;
}

// The defaults draw the standard mode at depth 6 without antialiasing, in the test font and in
// UTF-8.
QImage Draw(const std::string& text, bool wrapped = false, int bits = 6, bool aa = false,
            FontValue font = TestFont()) {
    return DrawTextThumbnail(text, kSize, font, TextThumbSettings{bits, aa, wrapped}, TextCodec::Utf8());
}

// pop_back drops the last newline so that no break follows the final line; it needs
// kSampleThumbnailLines to hold at least one line.
std::string InitialText() {
    std::string text;
    for (const char* line : kSampleThumbnailLines)
        text += std::string(line) + "\n";
    text.pop_back();
    return text;
}

// The metrics of the font the thumbnail really draws with give the pitch; Band assumes lines stand
// at whole multiples of this height from the top.
int LineHeight() {
    return QFontMetrics(TextThumbnailFont(TestFont(), TextCodec::Utf8())).height();
}

// The horizontal band of text line `index` (from 0).
QImage Band(const QImage& image, int index) {
    return image.copy(0, index * LineHeight(), 96, LineHeight());
}

bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

// Columns are scanned from left to right, so the first non-white pixel gives the leftmost inked
// column; -1 when all is white.
int LeftmostInk(const QImage& image) {
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return x;
    return -1;
}

// Each case writes a fresh t.ini with the three keys under [Thumbnails]. Bits outside the accepted
// range (7, -1) or not a number fall back to 0. "yes", "1" and "on" count as true, while "no",
// "maybe" and an empty value count as false.
TEST(TextThumbnailSettings, KeysFallBackToZero) {
    TestFolder dir;
    struct Case {
        const char* bits;
        const char* aa;
        const char* wrap;
        TextThumbSettings expected;
    } cases[] = {{"2", "yes", "yes", {2, true, true}},
                 {"7", "no", "no", {0, false, false}},
                 {"-1", "1", "on", {0, true, true}},
                 {"x", "maybe", "", {0, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::string ini =
            WriteFile(dir, "t.ini",
                      QByteArray("[Thumbnails]\r\nBitsForSimpleText=") + c.bits + "\r\nAntialiasing=" + c.aa +
                          "\r\nSimpleWrapPlainText=" + c.wrap + "\r\n");
        const TextThumbSettings s = ReadTextThumbSettings(ini);
        EXPECT_EQ(s.Bits, c.expected.Bits);
        EXPECT_EQ(s.Antialias, c.expected.Antialias);
        EXPECT_EQ(s.Wrapped, c.expected.Wrapped);
    }
}

TEST(TextThumbnail, StandardCutsEachLineAndWrappedBreaksIt) {
    const std::string first = kSampleThumbnailLines[0];
    const QImage standard = Draw(InitialText());
    // Standard: the first line alone fills band 0, cut at the right edge, and nothing below it.
    EXPECT_EQ(Band(standard, 0), Band(Draw(first), 0));
    EXPECT_FALSE(HasInk(Band(Draw(first), 1)));
    // Columns 90 to 95 hold ink, so a long line runs on to the edge instead of breaking.
    EXPECT_TRUE(HasInk(Draw(first).copy(90, 0, 6, LineHeight()))) << "ink reaches the right edge";
    // The next text line starts below it.
    EXPECT_EQ(Band(standard, 1), Band(Draw("\n" + std::string(kSampleThumbnailLines[1])), 1));
    // Wrapped: the same first line goes on in band 1.
    const QImage wrapped = Draw(first, true);
    EXPECT_TRUE(HasInk(Band(wrapped, 1)));
    EXPECT_NE(Band(wrapped, 0), Band(Draw(first), 0));
    EXPECT_NE(Draw(InitialText(), true), standard);
}

// A run of n breaks counts as n-1 when n is two or more: 2 gives 1, 3 gives 2, and 4 gives 3. A
// CRLF pair counts as one break.
TEST(TextThumbnail, RunsOfLineBreaksShrink) {
    struct Case {
        const char* text;
        const char* sameAs;
    } cases[] = {{"A\n\nB", "A\nB"},
                 {"A\n\n\n\nB", "A\n\n\nB"},
                 {"A\r\n\r\nB", "A\nB"},
                 {"A\r\n\r\n\r\nB", "A\n\n\nB"}};
    for (const Case& c : cases) {
        // Percent encoding makes the breaks readable in the trace.
        SCOPED_TRACE(QByteArray(c.text).toPercentEncoding().toStdString());
        for (bool wrapped : {false, true})
            EXPECT_EQ(Draw(c.text, wrapped), Draw(c.sameAs, wrapped)) << wrapped;
    }
    // Three breaks draw one empty line: B stands in the third line.
    const QImage three = Draw("A\n\n\nB");
    EXPECT_FALSE(HasInk(Band(three, 1)));
    EXPECT_TRUE(HasInk(Band(three, 2)));
}

TEST(TextThumbnail, OnlyTheLastLineKeepsItsLeadingBlanks) {
    EXPECT_EQ(Draw("  indented\nnext"), Draw("indented\nnext"));
    const QImage last = Draw("next\n  indented");
    EXPECT_NE(last, Draw("next\nindented"));
    // The kept blanks push the last line's first ink further right.
    EXPECT_GT(LeftmostInk(Band(last, 1)), LeftmostInk(Band(Draw("next\nindented"), 1)));
}

// A font with height and size both 0 must draw exactly as height -11 does, and differently from
// height -20.
TEST(TextThumbnail, FontOfHeightZeroDrawsElevenPixelsHigh) {
    FontValue zero;
    zero.Height = 0;
    zero.Size = 0;
    FontValue eleven = zero;
    eleven.Height = -11;
    FontValue twenty = zero;
    twenty.Height = -20;
    EXPECT_EQ(Draw(InitialText(), false, 6, false, zero), Draw(InitialText(), false, 6, false, eleven));
    EXPECT_NE(Draw(InitialText(), false, 6, false, zero), Draw(InitialText(), false, 6, false, twenty));
}

TEST(TextThumbnail, AntialiasingAddsGreyPixels) {
    auto greys = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (p != qRgb(255, 255, 255) && p != qRgb(0, 0, 0)) ++count;
            }
        return count;
    };
    // Without antialiasing the wrapped text is pure black on white.
    EXPECT_EQ(greys(Draw(InitialText(), true, 6, false)), 0);
    EXPECT_GT(greys(Draw(InitialText(), true, 6, true)), 0);
}

// Depths 1 and 2 give indexed images with 16 and 256 colours, 3 to 6 give direct formats, and 0
// uses the format TextThumbnailFormat(0) picks. Every depth must convert back to the depth-6
// picture.
TEST(TextThumbnail, EachColourDepthGivesItsFormatAndTheSamePicture) {
    struct Case {
        int bits;
        QImage::Format format;
        int colours;
    } cases[] = {{0, TextThumbnailFormat(0), 0},    {1, QImage::Format_Indexed8, 16},
                 {2, QImage::Format_Indexed8, 256}, {3, QImage::Format_RGB555, 0},
                 {4, QImage::Format_RGB16, 0},      {5, QImage::Format_RGB888, 0},
                 {6, QImage::Format_RGB32, 0}};
    const QImage reference = Draw(InitialText(), false, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const QImage image = Draw(InitialText(), false, c.bits);
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.colorCount(), c.colours);
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), reference)
            << "black on white survives every depth";
    }
    EXPECT_EQ(TextThumbnailFormat(0), QImage::Format_RGB32) << "the offscreen screen is 32 bits deep";
}

} // namespace
