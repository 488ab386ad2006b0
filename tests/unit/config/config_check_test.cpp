// SPDX-License-Identifier: MIT
// The configuration check: each finding on the line where it stands, with its group and row,
// and nothing on a file the plugin reads as written.
#include "config/config_check.h"
#include "config/placeholders.h"
#include "config_test_support.h"
#include "generated_config.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

using namespace std::string_literals;

// What a test compares: the kind, line, group and grid row of a finding.
struct Seen {
    FindingKind kind;
    size_t line;
    std::string group;
    int row = -1;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{kind " << static_cast<int>(s.kind) << ", line " << s.line << ", [" << s.group << "], row "
        << s.row << "}";
}

std::vector<Seen> Seens(const std::vector<Finding>& findings) {
    std::vector<Seen> seen;
    for (const Finding& f : findings)
        seen.push_back({f.kind, f.line, f.group, f.row});
    return seen;
}

// A host folder that holds the converter %tcc%\bin\conv.exe, and no other.
class ConfigCheckTest : public WorkingCopyTest {
protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        std::filesystem::create_directories(dir_ / "host" / "bin");
        std::ofstream(dir_ / "host" / "bin" / "conv.exe") << "converter";
        host_ = (dir_ / "host").string() + "/";
    }
    std::string host_;
};

TEST_F(ConfigCheckTest, FindsEachMistakeOnItsLine) {
    const std::vector<Finding> findings = CheckConfiguration(Fixture("check_findings.ini"), host_);
    using K = FindingKind;
    EXPECT_EQ(Seens(findings), (std::vector<Seen>{
                                   {K::UnknownKey, 9, "DOC|RTF"},
                                   {K::SeveralViewerDefaults, 11, "DOC|RTF"},
                                   {K::SeveralThumbnailDefaults, 13, "DOC|RTF"},
                                   {K::MissingConverter, 15, "DOC|RTF", 1},
                                   {K::UnknownPlaceholder, 16, "DOC|RTF", 2},
                                   {K::DuplicateExtension, 18, "rtf|WRI"},
                                   {K::NoExtensions, 21, "|"},
                                   {K::DuplicateSection, 24, "doc|rtf"},
                               }));
    // The texts name what is wrong and what the plugin makes of it.
    std::vector<std::string> lines;
    for (const Finding& f : findings)
        lines.push_back(FindingLine(f, "listfilter.ini"));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "listfilter.ini:9: [DOC|RTF] unknown key HeaderSise: no reader uses it; the plugin "
                  "ignores the line",
                  "listfilter.ini:11: [DOC|RTF] more than one viewer default (Default): the plugin uses "
                  "the one on line 10",
                  "listfilter.ini:13: [DOC|RTF] more than one thumbnail default (DefaultForThumbnail): the "
                  "plugin uses the one on line 12",
                  "listfilter.ini:15: [DOC|RTF] converter \"%tcc%\\bin\\missing.exe\" not found: the "
                  "plugin cannot run this format line",
                  "listfilter.ini:16: [DOC|RTF] unknown placeholder %pages% in Parameters: the plugin hands "
                  "it to the converter as written",
                  "listfilter.ini:18: [rtf|WRI] extension RTF is also in [DOC|RTF] on line 8: the plugin "
                  "uses [DOC|RTF] for it",
                  "listfilter.ini:21: [|] section without extensions: the plugin uses it for no file",
                  "listfilter.ini:24: [doc|rtf] section [doc|rtf] again, first on line 8: the plugin reads "
                  "the first one only and ignores this one",
              }));
}

TEST_F(ConfigCheckTest, ACleanFileHasNoFinding) {
    EXPECT_EQ(Seens(CheckConfiguration(Fixture("check_clean.ini"), host_)), std::vector<Seen>{});
    // The same converters without the host folder are missing.
    EXPECT_EQ(Seens(CheckConfiguration(Fixture("check_clean.ini"), dir_.string() + "/nowhere/")),
              (std::vector<Seen>{{FindingKind::MissingConverter, 30, "DOC|RTF", 0},
                                 {FindingKind::MissingConverter, 36, "pdf", 0}}));
}

// Each rule read the way the loader and the profile functions read the file.
TEST_F(ConfigCheckTest, ReadsTheFileAsThePluginDoes) {
    using K = FindingKind;
    const std::string conv = "Format_TXT=%tcc%\\bin\\conv.exe\t%fn%\tText\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<Seen> seen;
    } cases[] = {
        {"the Extensions key names the group's extensions, on its own line",
         "[A]\r\n" + conv + "[B]\r\nExtensions=c|a\r\n" + conv,
         {{K::DuplicateExtension, 4, "B"}}},
        {"an empty Extensions key leaves the name's extensions",
         "[A|B]\r\n[C]\r\nExtensions= \r\n[B]\r\n",
         {{K::DuplicateExtension, 4, "B"}}},
        {"an Extensions key of bars alone names none",
         "[A]\r\nExtensions=||\r\n",
         {{K::NoExtensions, 2, "A"}}},
        {"a blank name is no section the plugin can read", "[ ]\r\n" + conv, {{K::NoExtensions, 1, ""}}},
        {"extensions compare in any letter case and blanks around them do not count",
         "[doc | rtf]\r\n[ RTF ]\r\n[Doc]\r\n",
         {{K::DuplicateExtension, 2, "RTF"}, {K::DuplicateExtension, 3, "Doc"}}},
        {"an extension twice in one group is no clash", "[DOC|doc]\r\n", {}},
        {"the common converters claim no extension", "[COMMONCONV]\r\n" + conv + "[COMMONCONV|X]\r\n", {}},
        {"common sections are listed once too",
         "[General]\r\n[general]\r\n",
         {{K::DuplicateSection, 2, "general"}}},
        {"the keys of a common section are not group keys", "[Thumbnails]\r\nAntialiasing=yes\r\n", {}},
        {"an indented header opens a section for the profile functions",
         "[A]\r\n  [a]\r\n",
         {{K::DuplicateSection, 2, "a"}}},
        {"key names compare in any letter case and may be indented",
         "[A]\r\n  headersize = 2\r\nSTARTFILE_12=x\r\nStartFile_=x\r\nStartFile_2a=x\r\n",
         {{K::UnknownKey, 4, "A"}, {K::UnknownKey, 5, "A"}}},
        {"comments, lines without a key and the removal marker are no keys",
         "[A]\r\n;Defaultt=1\r\n  ; x=1\r\nno key here\r\n=1\r\n\r\n;Removed section - B\r\n",
         {}},
        {"an ActiveX line names no file; an application with a bar lists common converters",
         "[A]\r\nFormat_activex=missing\t%fn%\t\r\nFormat_TXT=x.exe|y.exe\t\t\r\n",
         {}},
        {"an unknown placeholder on an ActiveX line",
         "[A]\r\nFormat_ACTIVEX={1}\t%fnn%\t\r\n",
         {{K::UnknownPlaceholder, 2, "A", 0}}},
        {"a commented-out or indented format line is no format line",
         "[A]\r\n;Format_TXT=missing.exe\t%x%\t\r\n Format_TXT=missing.exe\t%x%\t\r\n",
         {}},
        {"rows count every format line, ActiveX ones too",
         "[A]\r\nFormat_ACTIVEX={1}\t\t\r\n" + conv + "Format_HTML=%tcc%\\no.exe\t%zz%\t\r\n",
         {{K::MissingConverter, 4, "A", 2}, {K::UnknownPlaceholder, 4, "A", 2}}},
        {"a later Default line after a key between",
         "[A]\r\nDefault=1\r\nWidth=2\r\ndefault = ActiveX\r\n",
         {{K::SeveralViewerDefaults, 4, "A"}}},
        {"lines end at CR LF, CR or LF",
         "[A]\rX1=1\n\r\n[B]\r\nX2=1\n",
         {{K::UnknownKey, 2, "A"}, {K::UnknownKey, 5, "B"}}},
        {"a byte order mark belongs to the first line",
         "\xEF\xBB\xBF[A]\r\nX=1\r\n",
         {{K::UnknownKey, 2, "A"}}},
        {"a later section of a name is not read, so its own mistakes do not count",
         "[A]\r\n[B]\r\n[a]\r\nX=1\r\nExtensions=B\r\n",
         {{K::DuplicateSection, 3, "a"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seens(CheckConfiguration(c.text, host_)), c.seen) << c.name;
}

TEST(UnknownPlaceholdersTest, FindsPercentWordsTheMenuDoesNotOffer) {
    struct Case {
        std::string params;
        std::vector<std::string_view> unknown;
    } cases[] = {
        {"%fn% %o% %stdout% %hide% %console% %hour% %highpriority% %f% %p1% %p2% %fp% %lp% %resx% %resy% "
         "%res%",
         {}},
        {"%FN% %Res%", {}},                                                  // any letter case
        {"%fnn% %tcc% %hex% %TEMP%", {"%fnn%", "%tcc%", "%hex%", "%TEMP%"}}, // only the menu's words
        {"50% of %fn%", {}},                                                 // a lone % opens no token
        {"%%fn%% %resx%x%resy%", {}},                                        // the next % may open a token
        {"% fn% %fn %a-b% %%", {}},                                          // no word between the signs
        {"-q%x%%y%", {"%x%", "%y%"}},
        {"%\xe9%", {}}, // a word is letters, digits or _
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnknownPlaceholders(c.params), c.unknown) << c.params;
}

TEST_F(ConfigCheckTest, FindingsOfAGroupAndOfARow) {
    const std::vector<Finding> findings = CheckConfiguration(Fixture("check_findings.ini"), host_);
    // "doc|rtf" is the same group to the plugin: its later section's finding belongs to it too.
    EXPECT_EQ(FindingsOfGroup(findings, "DOC|RTF").size(), 6u);
    EXPECT_EQ(Seens(FindingsOfRow(findings, "doc|rtf", 2)),
              (std::vector<Seen>{{FindingKind::UnknownPlaceholder, 16, "DOC|RTF", 2}}));
    EXPECT_TRUE(FindingsOfRow(findings, "RTF|WRI", 0).empty());
}

// The values a window puts into its own sentences are the words the English ones quote; a
// value that reads like a placeholder is quoted as it is.
TEST_F(ConfigCheckTest, TheSentencesQuoteTheirValuesAsTheyAre) {
    const std::vector<Finding> findings = CheckConfiguration(Fixture("check_findings.ini"), host_);
    ASSERT_EQ(findings.size(), 8u);
    EXPECT_EQ(findings[0].values, std::vector<std::string>{"HeaderSise"});
    EXPECT_EQ(findings[5].values, (std::vector<std::string>{"RTF", "DOC|RTF", "8"}));
    EXPECT_EQ(findings[6].values, std::vector<std::string>{});
    const std::vector<Finding> odd = CheckConfiguration("[%2|A]\r\nX%1=1\r\n[B|a]\r\n", host_);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].text, "unknown key X%1");
    EXPECT_EQ(odd[1].text, "extension A is also in [%2|A] on line 1");
    EXPECT_EQ(odd[1].consequence, "the plugin uses [%2|A] for it");
}

// A window follows a long check and may stop it: told before each section and at the end, in
// order; a check it stops gives nothing.
TEST_F(ConfigCheckTest, ProgressFollowsTheSectionsAndMayStopTheCheck) {
    const std::string text = GeneratedConfig(200);
    std::vector<size_t> told;
    const auto all = CheckConfiguration(text, host_, [&](size_t done, size_t total) {
        EXPECT_EQ(total, text.size());
        told.push_back(done);
        return true;
    });
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(Seens(*all), Seens(CheckConfiguration(text, host_)));
    EXPECT_GT(told.size(), 200u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), text.size());

    size_t calls = 0;
    EXPECT_FALSE(CheckConfiguration(text, host_, [&](size_t, size_t) { return ++calls < 50; }).has_value());
    EXPECT_EQ(calls, 50u);
}

TEST_F(ConfigCheckTest, AFileIsReadWithoutAChange) {
    const std::string bytes = Fixture("check_findings.ini");
    Put(bytes);
    std::string error;
    const auto findings = CheckConfigurationFile(path_, host_, &error);
    ASSERT_TRUE(findings.has_value());
    EXPECT_EQ(findings->size(), 8u);
    EXPECT_EQ(Bytes(), bytes);
    EXPECT_FALSE(CheckConfigurationFile((dir_ / "absent.ini").string(), host_, &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CheckConfigurationFile(dir_.string(), host_).has_value()); // a folder
}

// A generated file shows every kind of line a hand-kept one does. Its converters live in the
// host folder, but for the common one, which the search path does not hold; its other findings
// are the custom keys it adds.
TEST_F(ConfigCheckTest, AGeneratedFileHasOnlyItsCustomKeysAndItsCommonConverter) {
    for (int k = 0; k < 5; ++k)
        std::ofstream(dir_ / "host" / "bin" / ("conv" + std::to_string(k) + ".exe")) << "converter";
    size_t customKeys = 0;
    for (const Finding& f : CheckConfiguration(GeneratedConfig(300), host_)) {
        if (f.kind == FindingKind::UnknownKey && f.text.starts_with("unknown key Custom")) {
            ++customKeys;
            continue;
        }
        EXPECT_EQ(
            FindingLine(f, "generated"),
            "generated:15: [COMMONCONV] converter \"strings.exe\" not found: the plugin cannot run this "
            "format line");
    }
    EXPECT_GT(customKeys, 30u);
}

} // namespace
