// SPDX-License-Identifier: MIT
#include "config/common_settings.h"
#include "config_test_support.h"

namespace {

using ReadGenTest = WorkingCopyTest;
using WriteGenTest = WorkingCopyTest;

// Each case writes a [General] and a [Thumbnails] section. ReadGen must then return the previous
// settings with only the members the case's lambda sets changed, plus MCTT reset to 0.
TEST_F(ReadGenTest, EachKeyIsDecodedAndClampedIntoItsControl) {
    struct Case {
        const char* general;
        const char* thumbnails;
        std::function<void(CommonSettings&)> expect; // applied to the previous settings
    } cases[] = {
        {"", "",
         [](CommonSettings& s) {
             // With both sections empty, these are the values the read sets from no keys at all.
             s.LT = 0;
             s.ODS = false; // checked only until the first load
             s.DT = 1;
             s.IsE = s.SNIA = true;
         }},
        {"Logging=4\r\nOutputDebugString=yes\r\nCopyFileToTempBeforeConvert=2000\r\nConsoleOnAlways=5\r\n"
         "DefaultTimeout=90\r\nDisableViewer=on\r\nAppendPath= \"c:\\x\" "
         "\r\nSwitchToNextConvOnEmptyDocIfAvail=no\r\n",
         "Antialiasing=1\r\nBitsForSimpleText=7\r\nSimpleWrapPlainText=true\r\nHTMLZoomThumbnail=150\r\n"
         "TryIgnoreScriptErrorsHTMLModeView=0\r\n",
         [](CommonSettings& s) {
             // Logging=4 is expected as -1, and CopyFileToTempBeforeConvert=2000 as checked with
             // 1000, so the number is held within its range.
             s.LT = -1;
             s.ODS = false;
             s.CFGT = true;
             s.CV = 1000;
             s.CFL = true;
             s.FSV = 5;
             s.DT = 1;
             s.DV = true;
             // The blanks and quotes around AppendPath's value are not part of the path.
             s.AP = "c:\\x";
             s.AA = true;
             s.DCF = 0;
             s.MR = 1;
             s.ZHT = 150;
         }},
        {"Logging=3\r\nLoadPageOnUpDownClick=2\r\nCopyFileToTempBeforeConvert=0\r\nConsoleOnAlways="
         "disabled\r\n"
         "DefaultTimeout=40000\r\nDisablePDFActiveX=1\r\n",
         "BitsForSimpleText=6\r\nMaxTxtSizeThumbnail=abc\r\n",
         [](CommonSettings& s) {
             s.LT = 3;
             s.ODS = false;
             s.PSL = s.PDFD = true;
             // DefaultTimeout=40000 comes out as 600. MaxTxtSizeThumbnail=abc is not a number and
             // leaves MCTT at the 0 every case expects.
             s.DT = 600;
             s.DCF = 6;
             s.IsE = s.SNIA = true;
         }},
    };
    for (const Case& c : cases) {
        Put(std::string("[General]\r\n") + c.general + "[Thumbnails]\r\n" + c.thumbnails);
        CommonSettings previous;
        previous.CV = 33; // kept while the box ends unchecked
        previous.FSV = 44;
        previous.MCTT = 9; // every other control is set again
        previous.AA = false;
        CommonSettings expected = previous;
        // ReadGen sets MCTT even when its key is missing or unreadable, so no case keeps the
        // previous 9.
        expected.MCTT = 0;
        c.expect(expected);
        const CommonSettings s = ReadGen(path_, previous);
        // This is checked on its own first so that a wrong LT is printed as a number.
        EXPECT_EQ(s.LT, expected.LT) << c.general;
        EXPECT_EQ(s, expected) << c.general;
    }
}

TEST_F(ReadGenTest, AFontKeyReplacesTheButtonsFontOnlyWhenPresent) {
    CommonSettings previous;
    previous.VF.Name = "Old";
    previous.VFCaption = "Old";
    // Only the thumbnail key is present, so VF and its caption keep their previous values. Style
    // 15 sets all four style flags, and the caption becomes the face name.
    Put("[Thumbnails]\r\nTextViewerFontThumbnail=Courier New,204,255,-20,10,2,15\r\n");
    const CommonSettings s = ReadGen(path_, previous);
    EXPECT_EQ(s.VF, previous.VF);
    EXPECT_EQ(s.VFCaption, "Old");
    // The height -20 is not kept: with size 10 it comes out as -13.
    EXPECT_EQ(s.VFT, (FontValue{"Courier New", 204, 255, -13, 10, 2, true, true, true, true}));
    EXPECT_EQ(s.VFTCaption, "Courier New");
}

// A key that is a face name alone names the face and keeps the rest of the button's font; any
// other value that is not a font value leaves font and caption alone, never an empty face.
TEST_F(ReadGenTest, AFaceNameAloneNamesTheFace) {
    CommonSettings previous;
    previous.VF = {"Old", 0, 5, -16, 12, 2};
    previous.VFCaption = "Default";
    const struct {
        const char* value;
        FontValue font;
        const char* caption;
    } cases[] = {
        {"Arial", {"Arial", 0, 5, -16, 12, 2}, "Arial"},
        {" Courier New ", {"Courier New", 0, 5, -16, 12, 2}, "Courier New"},
        {"Arial,1,0", previous.VF, "Old"},
        {",0,0,-11,8,0,0", {"Old", 0, 0, -11, 8, 0}, "Old"},
    };
    for (const auto& c : cases) {
        Put(std::string("[General]\r\nTextViewerFont=") + c.value + "\r\n");
        const CommonSettings s = ReadGen(path_, previous);
        EXPECT_EQ(s.VF, c.font) << c.value;
        EXPECT_EQ(s.VFCaption, c.caption) << c.value;
    }
}

// With the box unchecked, reading Antialiasing=1 rewrites the key as yes at once. With the box
// already checked, the same file keeps its bytes.
TEST_F(ReadGenTest, AntialiasingThatDiffersFromTheBoxIsStoredAtOnce) {
    Put("[Thumbnails]\r\nAntialiasing=1\r\n");
    CommonSettings previous;
    EXPECT_TRUE(ReadGen(path_, previous).AA);
    EXPECT_EQ(Bytes(), "[Thumbnails]\r\nAntialiasing=yes\r\n");
    previous.AA = true;
    Put("[Thumbnails]\r\nAntialiasing=1\r\n");
    ReadGen(path_, previous);
    EXPECT_EQ(Bytes(), "[Thumbnails]\r\nAntialiasing=1\r\n");
}

// Into an empty file, WriteGen writes each General key in a fixed order, then the Thumbnails keys.
// DT=0 writes no DefaultTimeout line, and the unset VFT is written with an empty face.
TEST_F(WriteGenTest, WritesTheFixedKeysInOrderIntoANewFile) {
    CommonSettings s;
    s.LT = 3;
    s.CFGT = true;
    s.CV = 12;
    s.DT = 0;
    // The colour -2147483633 is written as it is, and a font with no style flag gets style 0.
    s.VF = {"Arial", 0, -2147483633, -12, 9, 1, false, false, false, false};
    Put("");
    EXPECT_TRUE(WriteGen(path_, s));
    EXPECT_EQ(
        Bytes(),
        "[General]\r\nLogging=3\r\nOutputDebugString=1\r\nLoadPageOnUpDownClick=0\r\n"
        "ReverseUpDown=0\r\nShowInProgressOnFirstOpen=0\r\nCopyFileToTempBeforeConvert=12\r\n"
        "ConsoleOnAlways=disabled\r\nDisablePDFActiveX=0\r\nTextViewerFont=Arial,0,-2147483633,-12,9,1,0\r\n"
        "SwitchToNextConvOnEmptyDocIfAvail=no\r\n"
        "[Thumbnails]\r\nTextViewerFontThumbnail=,1,0,-11,8,0,0\r\n"
        "TryIgnoreScriptErrorsHTMLModeView=no\r\n");
}

// A logging level the list has no item for loads as no item and is stored as it was.
TEST_F(WriteGenTest, ALoggingLevelTheListCannotShowStaysAsItWas) {
    // 4 and 17 read as -1, and x1, which is not a number, reads as 0. The write puts back 4 and 17
    // unchanged but 0 for x1.
    for (const char* level : {"4", "17", "x1"}) {
        SCOPED_TRACE(level);
        Put(std::string("[General]\r\nLogging=") + level + "\r\n");
        CommonSettings previous;
        previous.AA = false;
        const CommonSettings s = ReadGen(path_, previous);
        EXPECT_EQ(s.LT, std::string(level) == "x1" ? 0 : -1);
        EXPECT_TRUE(WriteGen(path_, s));
        EXPECT_NE(Bytes().find(std::string("Logging=") + (std::string(level) == "x1" ? "0" : level) + "\r\n"),
                  std::string::npos)
            << Bytes();
    }
}

// Every member is set away from its default, so a store or load that drops one makes the final
// comparison fail.
TEST_F(WriteGenTest, EveryControlSurvivesAStoreAndALoad) {
    CommonSettings s;
    s.LT = 2;
    s.ODS = s.PSL = s.RPS = s.SIP = s.PDFD = true;
    s.DT = 7;
    s.CFL = true;
    s.FSV = 123456;
    s.AP = "%tcc%\\bin";
    s.MCV = "#fff";
    s.SNIA = false;
    s.IsE = true;
    s.DFTSP = s.DTG = s.DV = true;
    s.MCTT = 500;
    s.MSTT = 64;
    s.ZHT = 75;
    s.VF = {"DejaVu Sans Mono", 238, 0x00336699, -16, 12, 2, true, false, true, false};
    s.VFCaption = "DejaVu Sans Mono";
    s.VFT = {"Liberation Serif", 0, 0, -11, 8, 1, false, true, false, true};
    s.VFTCaption = "Liberation Serif";
    s.AA = true;
    s.DCF = 4;
    s.MR = 1;
    Put("[General]\r\n; mine\r\nLogging=0\r\n");
    ASSERT_TRUE(WriteGen(path_, s));
    // The fixed-keys output above holds no Antialiasing line, so AA, DCF and MR are each stored by
    // their own writer before the load.
    ASSERT_TRUE(WriteAntialiasing(path_, s.AA));
    ASSERT_TRUE(WriteColorFormat(path_, s.DCF));
    ASSERT_TRUE(WriteTextRepresentation(path_, s.MR));
    EXPECT_EQ(ReadGen(path_, CommonSettings{}), s);
}

// Reading and writing back a file nobody edited must leave every byte alone, including the blank
// line before [Thumbnails] and the quoted AppendPath.
TEST_F(WriteGenTest, AnUneditedDocumentKeepsItsBytes) {
    const std::string text =
        "[General]\r\nLogging=1\r\nOutputDebugString=0\r\nLoadPageOnUpDownClick=0\r\n"
        "ReverseUpDown=0\r\nShowInProgressOnFirstOpen=0\r\nCopyFileToTempBeforeConvert=0\r\n"
        "ConsoleOnAlways=disabled\r\nDisablePDFActiveX=0\r\nDefaultTimeout=60\r\n"
        "TextViewerFont=Consolas,0,0,-13,10,2,0\r\nDisableViewer=1\r\nAppendPath='x'\r\n\r\n"
        "[Thumbnails]\r\nTextViewerFontThumbnail=Arial,0,0,-11,8,0,0\r\nHTMLZoomThumbnail=80\r\n";
    for (const std::string& doc : {text, Sample()}) {
        Put(doc);
        ASSERT_TRUE(WriteGen(path_, ReadGen(path_, CommonSettings{})));
        EXPECT_EQ(Bytes(), doc);
    }
}

// The style bits are 1 italic, 2 underline, 4 strike-out and 8 bold. " 1", with a leading blank,
// sets none. Each result must come back unchanged through FontValueText.
TEST(FontValue, StyleNumberCodesEveryStyle) {
    struct Case {
        const char* style;
        bool italic, underline, strikeOut, bold;
    } cases[] = {{"0", false, false, false, false}, {"1", true, false, false, false},
                 {"2", false, true, false, false},  {"4", false, false, true, false},
                 {"8", false, false, false, true},  {"15", true, true, true, true},
                 {" 1", false, false, false, false}};
    for (const Case& c : cases) {
        const FontValue f = ApplyFontValue(FontValue{}, std::string("A,0,0,0,8,0,") + c.style);
        EXPECT_EQ((std::array{f.Italic, f.Underline, f.StrikeOut, f.Bold}),
                  (std::array{c.italic, c.underline, c.strikeOut, c.bold}))
            << c.style;
        EXPECT_EQ(ApplyFontValue(FontValue{}, FontValueText(f)), f) << c.style;
    }
}

TEST(FontValue, FieldsAreDecodedAsIntegerTexts) {
    FontValue original;
    original.Name = "Keep";
    struct Case {
        const char* text;
        FontValue expected;
    } cases[] = {
        {" Tahoma , 1 ,-2147483633,-99,11,2,0", {"Tahoma", 1, 0, -15, 11, 2}}, // system colour reads as black
        {"A,300,1,2,0,7,0", {"A", 44, 1, 0, 0, 0}},
        {"Face, with comma,0,0,0,8,0,0", original}, // seven commas: never applied
        {"A,0,0,0,8,0", original},
        {",1,0,-11,12,0,0", {"Keep", 1, 0, -16, 12, 0}}, // an empty face name keeps the face
    };
    // Blanks around fields are dropped, and the second field 300 comes out as 44. The height
    // follows the size: -99 with size 11 gives -15, and size 0 gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(ApplyFontValue(original, c.text), c.expected) << c.text;
}

// ReadFont with false stores VFT's font under its own key, with style 8 for bold. With true it
// loads that key into fresh settings and leaves VF at its default.
TEST_F(WriteGenTest, AFontButtonStoresAndLoadsItsOwnKey) {
    CommonSettings s;
    s.VFT = {"Mono", 0, 5, -13, 10, 2, /*Bold*/ true, false, false, false};
    ReadFont(path_, false, FontButton::VFT, s);
    EXPECT_EQ(Bytes(), "[Thumbnails]\r\nTextViewerFontThumbnail=Mono,0,5,-13,10,2,8\r\n");
    const CommonSettings loaded = ReadFont(path_, true, FontButton::VFT, CommonSettings{});
    EXPECT_EQ(loaded.VFT, s.VFT);
    EXPECT_EQ(loaded.VF, CommonSettings{}.VF);
}

} // namespace
