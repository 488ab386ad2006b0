// SPDX-License-Identifier: MIT
#include "config/common_keys.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Each row names a member of the type its kind reads into; the loaders and the pages follow
// these names without further checks.
TEST(CommonKeys, EveryRowBindsAMemberOfItsKindOnce) {
    CommonSettings s;
    std::set<std::string> fields, keys;
    for (const CommonKey& row : CommonKeys()) {
        SCOPED_TRACE(row.Field);
        // insert gives false for a name already seen, so each field is bound by one row only. The
        // value fields below join the same set.
        EXPECT_TRUE(fields.insert(row.Field).second);
        EXPECT_TRUE(keys.insert(std::string(row.Section) + "/" + row.Key).second);
        EXPECT_TRUE(std::string(row.Section) == "General" || std::string(row.Section) == "Thumbnails");
        EXPECT_NE(std::string(row.What), "");
        // Looking a row up by its field name must return this very row, compared by address.
        EXPECT_EQ(FindCommonKey(row.Field), &row);
        switch (row.Kind) {
        case KeyKind::NumberFlag:
        case KeyKind::WordFlag:
            EXPECT_NE(FlagOf(s, row.Field), nullptr);
            break;
        case KeyKind::Integer:
        case KeyKind::Index:
        case KeyKind::WordIndex:
            EXPECT_NE(NumberOf(s, row.Field), nullptr);
            EXPECT_LE(row.Low, row.High);
            EXPECT_NE(row.Scale, 0);
            break;
        case KeyKind::Text:
            EXPECT_NE(TextOf(s, row.Field), nullptr);
            break;
        case KeyKind::Font:
            EXPECT_NE(FontOf(s, row.Field), nullptr);
            EXPECT_NE(CaptionOf(s, row.Field), nullptr);
            break;
        // A checked integer binds two members: Field names the flag and ValueField the number. A
        // lookup by either name returns the same row.
        case KeyKind::CheckedInteger:
            EXPECT_NE(FlagOf(s, row.Field), nullptr);
            // ASSERT ends the test here, because the next lines would use a null name.
            ASSERT_NE(row.ValueField, nullptr);
            ASSERT_NE(row.OffText, nullptr);
            EXPECT_TRUE(fields.insert(row.ValueField).second);
            EXPECT_NE(NumberOf(s, row.ValueField), nullptr);
            EXPECT_EQ(FindCommonKey(row.ValueField), &row);
            break;
        }
    }
    // The general keys come first: a store writes [General] before [Thumbnails].
    bool thumbnails = false;
    for (const CommonKey& row : CommonKeys()) {
        if (std::string(row.Section) == "Thumbnails") thumbnails = true;
        EXPECT_FALSE(thumbnails && std::string(row.Section) == "General") << row.Field;
    }
    EXPECT_EQ(FindCommonKey("Ext"), nullptr);
}

} // namespace
