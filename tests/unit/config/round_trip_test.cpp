// SPDX-License-Identifier: MIT
#include "config/groups.h"
#include "config_test_support.h"
#include "generated_config.h"
#include "support/ini_scan.h"

namespace {

class RoundTripTest : public WorkingCopyTest {
protected:
    // Loads and stores every listed group twice: the second store changes nothing, the load
    // after a store gives what the load before it gave, and every byte before and after the
    // stored section stays.
    void CheckEveryGroup(const std::string& text) {
        Put(text);
        const GroupList groups = ReadExts(path_);
        ASSERT_FALSE(groups.empty());
        for (const GroupEntry& group : groups) {
            const std::string before = Bytes();
            const auto section = ini::FindSection(before, group.Name);
            ASSERT_TRUE(section && section->hasHeader) << group.Name;
            const FillResult loaded = FillData(path_, group.Name, GroupData{});
            ASSERT_TRUE(loaded.Loaded) << group.Name;
            ASSERT_TRUE(SaveOption(path_, loaded.Data, true).Written) << group.Name;
            const std::string once = Bytes();
            EXPECT_EQ(once.substr(0, section->headerStart), before.substr(0, section->headerStart))
                << group.Name;
            const size_t tail = before.size() - section->end;
            ASSERT_GE(once.size(), tail);
            EXPECT_EQ(once.substr(once.size() - tail), before.substr(section->end)) << group.Name;

            const FillResult reloaded = FillData(path_, group.Name, GroupData{});
            EXPECT_TRUE(reloaded.Data == loaded.Data) << group.Name;
            ASSERT_TRUE(SaveOption(path_, reloaded.Data, true).Written) << group.Name;
            EXPECT_EQ(Difference(Bytes(), once), "") << group.Name;
        }
    }
};

TEST_F(RoundTripTest, SampleConfiguration) {
    CheckEveryGroup(Sample());
    // The sample is kept as the tool writes it: storing every group changes nothing.
    EXPECT_EQ(Difference(Bytes(), Sample()), "");
}

TEST_F(RoundTripTest, GeneratedConfigurations) {
    for (unsigned seed = 1; seed <= 4; ++seed)
        CheckEveryGroup(GeneratedConfig(40, seed));
}

} // namespace
