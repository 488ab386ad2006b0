// SPDX-License-Identifier: MIT
// Line numbers with the converter check: "%tcc%", folder paths, bare names on the search path.
#include "harness/line_number.h"
#include "harness_test_support.h"

namespace {

FormatLineRow Row(const char* type, const std::string& app) {
    return FormatLineRow{"", type, app, "", "", ""};
}

TEST(CheckedFormatLineNumber, ConverterLookUp) {
    TestFolder folder;
    folder.MakeFolder("host");
    const std::string hostPath = folder.Path() + "host";
    WriteFile(folder, "host/conv.exe", "x");
    folder.MakeFolder("bin");
    WriteFile(folder, "bin/onpath.exe", "x");
    folder.Set("PATH", folder.Path() + "bin");
    folder.Set("FC_TEST_WINDIR", hostPath);
    struct Case {
        std::string app;
        std::string host;
        int expected;
    } cases[] = {
        {"%tcc%\\conv.exe", hostPath, 0}, // found in the host folder, Windows delimiter
        {"%tcc%/conv.exe", hostPath, 0},
        {"%tcc%\\conv.exe", "/nonexistent", -1},
        {"%TCC%\\conv.exe", hostPath, -1},           // the replacement is case-sensitive
        {"%FC_TEST_WINDIR%/conv.exe", hostPath, -1}, // no other reference is expanded with a folder
        {"onpath.exe", hostPath, 0},
        {"missing.exe", hostPath, -1},
        {"%FC_TEST_NAME%", hostPath, 0}, // a bare name's references are expanded
    };
    folder.Set("FC_TEST_NAME", "onpath.exe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        EXPECT_EQ(CheckedFormatLineNumber({Row("TXT", c.app)}, 0, c.host), c.expected);
    }
}

TEST(CheckedFormatLineNumber, ActiveXRowsAreSkippedAndNeverChecked) {
    TestFolder folder;
    WriteFile(folder, "conv", "x");
    folder.Set("PATH", folder.Path().substr(0, folder.Path().size() - 1));
    const std::vector<FormatLineRow> rows = {Row("TXT", "conv"), Row("activex", "{not a file}"),
                                             Row("HTML", "conv")};
    EXPECT_EQ(CheckedFormatLineNumber(rows, 2, ""), 1);
    EXPECT_EQ(LineSelector(CheckedFormatLineNumber(rows, 2, "")), -2);
    EXPECT_EQ(LineSelector(CheckedFormatLineNumber(rows, 1, "")), -102);
    EXPECT_EQ(CheckedFormatLineNumber(rows, 3, ""), -1) << "no such row";
    EXPECT_EQ(CheckedFormatLineNumber(rows, -1, ""), -1);
}

} // namespace
