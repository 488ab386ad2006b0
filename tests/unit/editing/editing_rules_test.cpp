// SPDX-License-Identifier: MIT
#include "editing/application_value.h"
#include "editing/group_edit_rules.h"
#include "editing/header_sample.h"
#include "editing/placeholder_menu.h"
#include "editing/single_line_text.h"
#include "qt_adapters/text_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(EncodeHeaderSample, TextAndHexadecimalForms) {
    struct Case {
        std::string sample, line;
    };
    const Case cases[] = {
        {"", "*"},
        // an eight-character first line, CR LF, then eleven more bytes
        {std::string("12345678\r\nabcdefghijk"), "12345678**abcdefghijk*"},
        {"\xE4\xFF text \x7F", "\xE4\xFF text \x7F*"},              // bytes of 127 and above are text
        {std::string("PK\x03\x04\x14\x00", 6), "%hex%504b34140 *"}, // no leading zeros
        {"a\tb", "%hex%61962 *"},                                   // TAB forces the hexadecimal form
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeHeaderSample(c.sample), c.line) << c.line;
}

TEST(ApplicationValue, FirstCommandLineTokenUnlessTheWholeTextIsAFile) {
    const auto never = [](const std::string&) { return false; };
    struct Case {
        std::string text, value;
    };
    const Case cases[] = {
        {"C:\\Program Files\\conv.exe -q", "C:\\Program"},
        {"\"C:\\Program Files\\conv.exe\" -q", "C:\\Program Files\\conv.exe"},
        {"  \"\" \"\"  conv.exe", "conv.exe"},
        {"a\"b c\"d e", "ab cd"},
        {"\"unclosed quote and more", "unclosed quote and more"},
        {"%tcc%\\tool.exe", "%tcc%\\tool.exe"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationValue(c.text, never), c.value) << c.text;

    // A token longer than 255 characters is kept whole.
    const std::string longToken(300, 'x');
    EXPECT_EQ(ApplicationValue(longToken + " -arg", never), longToken);

    const fs::path dir = fs::path(::testing::TempDir()) / "app value dir";
    fs::create_directories(dir);
    const std::string file = (dir / "conv tool.exe").string();
    std::ofstream(file) << "x";
    EXPECT_EQ(ApplicationValue(file, &IsExistingFile), file);
    EXPECT_EQ(ApplicationValue(dir.string(), &IsExistingFile), FirstCommandLineToken(dir.string()));
    fs::remove_all(dir);
}

TEST(Placeholders, TokenOfCaptionAndInsertion) {
    EXPECT_EQ(PlaceholderToken("Use stdout (%stdout%)"), "%stdout%");
    EXPECT_EQ(PlaceholderToken("Target, incl. path (%o%)"), "%o%");
    EXPECT_EQ(PlaceholderToken("no token %"), std::nullopt);
    EXPECT_EQ(PlaceholderToken("plain"), std::nullopt);

    // Present in another letter case: nothing is inserted.
    EXPECT_FALSE(InsertPlaceholder("-in %FN% -out %O%", "%o%", "-in %FN% -out %O%").insert);
    // Glued to the editor's text, lower case, no separator.
    const PlaceholderInsertion glued = InsertPlaceholder("-x", "%FN%", "-in");
    EXPECT_TRUE(glued.insert);
    EXPECT_EQ(glued.editorText, QStringLiteral("-in%fn%"));
    // The stored text decides, not the editor's: a token typed but not yet stored is added again.
    EXPECT_TRUE(InsertPlaceholder("", "%fn%", "%fn%").insert);
}

TEST(FlattenLineBreaks, EachBreakOrTabBecomesOneSpace) {
    EXPECT_EQ(FlattenLineBreaks(std::string("a\r\nb\rc\nd\te")), "a b c d e");
    EXPECT_EQ(FlattenLineBreaks(QStringLiteral("a\r\n\r\nb\u2029c")), QStringLiteral("a  b c"));
    EXPECT_EQ(FlattenLineBreaks(std::string("plain")), "plain");
}

TEST(GroupEditRules, ExtensionFieldAndPickedExtension) {
    for (const TextCodec& codec : {TextCodec::Utf8(), TextCodec::Windows1252()}) {
        EXPECT_EQ(ExtFieldDisplayText(QStringLiteral("doc|rtf"), codec), QStringLiteral("DOC|RTF"));
        EXPECT_EQ(ExtFieldDisplayText(QString(300, u'a'), codec), QString(255, u'A'));
    }
    // Letters outside ASCII: upper-cased in a Windows-1252 document where the capital has a
    // byte there; kept in a UTF-8 document, whose stored names keep them.
    EXPECT_EQ(ExtFieldDisplayText(QString::fromUtf8("\xc3\xa9t\xc3\xa9|\xc3\xbf\xc5\xa1|\xc3\x9f\xc2\xb5"),
                                  TextCodec::Windows1252()),
              QString::fromUtf8("\xc3\x89T\xc3\x89|\xc5\xb8\xc5\xa0|\xc3\x9f\xc2\xb5")); // ÉTÉ|ŸŠ|ßµ
    EXPECT_EQ(ExtFieldDisplayText(QString::fromUtf8("\xc3\xa9t\xc3\xa9|\xc3\x9f"), TextCodec::Utf8()),
              QString::fromUtf8("\xc3\xa9T\xc3\xa9|\xc3\x9f"));
    EXPECT_EQ(GenECaption(QString()), QStringLiteral("General settings for Group [NOT DEFINED]"));
    EXPECT_EQ(GenECaption(QStringLiteral("PDF")), QStringLiteral("General settings for Group [PDF]"));
    EXPECT_FALSE(GroupIsEditable(QStringLiteral("COMMONCONV")));
    EXPECT_TRUE(GroupIsEditable(QStringLiteral("COMMONCONVX")));
    EXPECT_TRUE(GroupIsEditable(QString()));

    EXPECT_EQ(AppendPickedExtension(QString(), QStringLiteral("pdf")), QStringLiteral("pdf"));
    EXPECT_EQ(AppendPickedExtension(QStringLiteral("DOC"), QStringLiteral("pdf")), QStringLiteral("DOC|pdf"));
    EXPECT_EQ(AppendPickedExtension(QStringLiteral("DOC"), QString()), QStringLiteral("DOC|"));
    EXPECT_EQ(PickedExtension("/a.b/readme"), "");
    EXPECT_EQ(PickedExtension("/x/report.final.PDF"), "PDF");
}

TEST(GroupEditRules, HeaderPatternOfASampleFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / "header pattern";
    fs::create_directories(dir);
    std::ofstream((dir / "empty.bin").string(), std::ios::binary);
    std::ofstream((dir / "long.txt").string(), std::ios::binary) << std::string(40, 'z');
    EXPECT_EQ(ReadHeaderPattern((dir / "empty.bin").string()), "*");
    EXPECT_EQ(ReadHeaderPattern((dir / "long.txt").string()), std::string(21, 'z') + "*"); // first 21 bytes
    EXPECT_EQ(ReadHeaderPattern((dir / "missing").string()), std::nullopt);
    EXPECT_EQ(ReadHeaderPattern(dir.string()), std::nullopt); // a folder cannot be read as a sample
    fs::remove_all(dir);
}
