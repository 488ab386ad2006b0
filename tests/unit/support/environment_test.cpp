// SPDX-License-Identifier: MIT
// Environment values and %NAME% references, system error texts, and the date stamp fields
// formatted from a fixed clock.
#include "support/environment.h"

#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <regex>

namespace {

class EnvironmentTest : public testing::Test {
protected:
    // The values are the folder's, gone with it.
    void SetUp() override {
        folder_.Set("FC_A", "alpha");
        folder_.Set("FC_B", "beta");
        folder_.Set("FC_REF", "%FC_UNSET%");
        folder_.Set("FC_LONG", std::string(5000, 'v'));
        folder_.Set("FC_UNSET", std::nullopt);
    }
    TestFolder folder_;
};

TEST_F(EnvironmentTest, EnvironmentValueOfAnyLength) {
    EXPECT_EQ(EnvironmentValue("FC_A"), "alpha");
    EXPECT_EQ(EnvironmentValue("FC_LONG"), std::string(5000, 'v'));
    EXPECT_EQ(EnvironmentValue("FC_UNSET"), "");
    EXPECT_EQ(EnvironmentValue(""), "");
}

TEST_F(EnvironmentTest, ExpandEnvRefsReplacesPairedReferences) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"%FC_A%\\x", "alpha\\x"},
        {"a%FC_UNSET%b", "ab"},
        {"50%", "50%"},
        {"%FC_A%%FC_B%", "alphabeta"},
        {"%%", ""},
        {"x%FC_A%y%z", "xalphay%z"},
        {"%FC_A% and %FC_A%", "alpha and alpha"},
#ifdef _WIN32
        {"%fc_a%", "alpha"}, // names are case-blind on Windows
#else
        {"%fc_a%", ""}, // names are case-sensitive on this platform
#endif
        {"%FC_REF%", "%FC_UNSET%"}, // a value is not searched for references
        {"no refs", "no refs"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandEnvRefs(c.in), c.out) << c.in;
}

TEST(SystemErrorText, SystemSentenceWithoutTrailingDotsOrBlanks) {
#ifndef _WIN32
    // Windows words its sentences in the user's language, with codes of its own.
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
#endif
    for (int code = -5; code < 200; ++code) {
        const std::string text = SystemErrorText(code);
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_LE(text.size(), 255u);
        const unsigned char last = static_cast<unsigned char>(text.back());
        EXPECT_TRUE(last >= '!' && last != '.') << code << ": " << text;
    }
}

class DateTimeTest : public testing::Test {
protected:
    void TearDown() override { SetClockForTesting({}); }
};

TEST_F(DateTimeTest, FieldsFromTheClock) {
    const struct {
        LocalTime time;
        std::string date, clock, milliseconds, stamp;
    } cases[] = {
        {{2024, 3, 5, 14, 7, 9, 45}, "05.03.2024", "14:07:09", "45", "240305140709"},
        {{1999, 12, 31, 23, 59, 59, 999}, "31.12.1999", "23:59:59", "999", "991231235959"},
        {{2000, 1, 1, 0, 0, 0, 0}, "01.01.2000", "00:00:00", "0", "000101000000"},
        // The year part is the third and fourth characters of the year text, whatever its length.
        {{12345, 6, 7, 8, 9, 10, 11}, "07.06.12345", "08:09:10", "11", "340607080910"},
        {{999, 6, 7, 8, 9, 10, 11}, "07.06.999", "08:09:10", "11", "90607080910"},
    };
    for (const auto& c : cases) {
        SetClockForTesting([&] { return c.time; });
        const TDateTimeStr now = GetDateTimeStr();
        EXPECT_EQ(now.date, c.date);
        EXPECT_EQ(now.time, c.clock);
        EXPECT_EQ(now.milliseconds, c.milliseconds);
        EXPECT_EQ(now.stamp, c.stamp);
    }
}

TEST_F(DateTimeTest, SystemClockGivesWellFormedFields) {
    SetClockForTesting({});
    const TDateTimeStr now = GetDateTimeStr();
    EXPECT_TRUE(std::regex_match(now.date, std::regex(R"(\d\d\.\d\d\.\d{4})"))) << now.date;
    EXPECT_TRUE(std::regex_match(now.time, std::regex(R"(\d\d:\d\d:\d\d)"))) << now.time;
    EXPECT_TRUE(std::regex_match(now.milliseconds, std::regex(R"(0|[1-9]\d{0,2})"))) << now.milliseconds;
    EXPECT_TRUE(std::regex_match(now.stamp, std::regex(R"(\d{12})"))) << now.stamp;
    EXPECT_EQ(now.stamp.substr(0, 2), now.date.substr(8, 2));
}

} // namespace
