// SPDX-License-Identifier: MIT
// Line numbers with the converter check: "%tcc%", folder paths, bare names on the search path.
#include "harness/line_number.h"
#include "harness_test_support.h"

#include <cstdlib>

namespace {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

FormatLineRow Row(const char* type, const std::string& app) {
    return FormatLineRow{"", type, app, "", "", ""};
}

TEST(CheckedFormatLineNumber, ConverterLookUp) {
    QTemporaryDir host, bin;
    WriteFile(host, "conv.exe", "x");
    WriteFile(bin, "onpath.exe", "x");
    const std::string hostPath = host.path().toStdString();
    ScopedEnv path("PATH", bin.path().toStdString());
    ScopedEnv windir("FC_TEST_WINDIR", hostPath);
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
    ScopedEnv name("FC_TEST_NAME", "onpath.exe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        EXPECT_EQ(CheckedFormatLineNumber({Row("TXT", c.app)}, 0, c.host), c.expected);
    }
}

TEST(CheckedFormatLineNumber, ActiveXRowsAreSkippedAndNeverChecked) {
    QTemporaryDir bin;
    WriteFile(bin, "conv", "x");
    ScopedEnv path("PATH", bin.path().toStdString());
    const std::vector<FormatLineRow> rows = {Row("TXT", "conv"), Row("activex", "{not a file}"),
                                             Row("HTML", "conv")};
    EXPECT_EQ(CheckedFormatLineNumber(rows, 2, ""), 1);
    EXPECT_EQ(LineSelector(CheckedFormatLineNumber(rows, 2, "")), -2);
    EXPECT_EQ(LineSelector(CheckedFormatLineNumber(rows, 1, "")), -102);
    EXPECT_EQ(CheckedFormatLineNumber(rows, 3, ""), -1) << "no such row";
    EXPECT_EQ(CheckedFormatLineNumber(rows, -1, ""), -1);
}

} // namespace
