// SPDX-License-Identifier: MIT
#include "config/store_history.h"
#include "config/working_copy.h"
#include "config_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The step between two texts holds what differs between their common start and end, and
// puts `before` back into `after` exactly, however the texts overlap.
TEST(StepBetween, KeepsOnlyTheChangedMiddle) {
    const std::string big(20000, 'x');
    struct Case {
        const char* name;
        std::string before, after;
        std::size_t offset;
        std::string changedFrom, changedTo;
    };
    const std::vector<Case> cases = {
        {"equal", "abc", "abc", 3, "", ""},
        {"from empty", "", "[A]\r\n", 0, "", "[A]\r\n"},
        {"to empty", "[A]\r\n", "", 0, "[A]\r\n", ""},
        {"middle replaced", "[A]\r\nk=1\r\n[B]\r\n", "[A]\r\nk=22\r\n[B]\r\n", 7, "1", "22"},
        // A repeated byte belongs to the common start, never to both ends.
        {"grown by a repeat", "aa", "aaa", 2, "", "a"},
        {"shrunk by a repeat", "aaa", "aa", 2, "a", ""},
        {"NUL and high bytes",
         "a\0\xFF"s
         "b",
         "a\0\xFE"s
         "b",
         2, "\xFF", "\xFE"},
        {"across blocks", big + "k=1" + big, big + "k=2" + big, big.size() + 2, "1", "2"},
        {"at the very end of a block-sized text", big + "1", big + "2", big.size(), "1", "2"},
    };
    for (const Case& c : cases) {
        const StoreStep step = StepBetween(c.before, c.after);
        EXPECT_EQ(step.offset, c.offset) << c.name;
        EXPECT_EQ(step.before, c.changedFrom) << c.name;
        EXPECT_EQ(step.after, c.changedTo) << c.name;
        std::string rebuilt = c.after;
        rebuilt.replace(step.offset, step.after.size(), step.before);
        EXPECT_EQ(rebuilt, c.before) << c.name;
    }
}

class StoreHistoryTest : public WorkingCopyTest {
protected:
    // A store that writes `bytes` over the working copy, as the config writers do.
    std::function<bool()> Writes(const std::string& bytes) const {
        return [this, bytes] { return WriteWorkingCopy(path_, bytes); };
    }
    static StoreSubject Group(const std::string& name) { return {StoreSubject::Pages::Group, name, name}; }
};

// Undo walks back through every store to the first bytes and Redo forward again, byte for
// byte; each step names what its store touched.
TEST_F(StoreHistoryTest, UndoAndRedoWalkTheStoresByteForByte) {
    const std::vector<std::string> states = {"[A]\r\nk=1\r\n", "[A]\r\nk=1\r\n[B]\r\nx=\xE9\r\n",
                                             "[A]\r\nk=22\r\n[B]\r\nx=\xE9\r\n", "[B]\r\nx=\xE9\r\n"};
    Put(states[0]);
    StoreHistory history;
    EXPECT_FALSE(history.CanUndo());
    for (std::size_t i = 1; i < states.size(); ++i)
        ASSERT_TRUE(history.Record(path_, Group("G" + std::to_string(i)), Writes(states[i])));
    EXPECT_FALSE(history.CanRedo());

    StoreSubject touched;
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_EQ(history.Undo(path_, &touched), StoreHistory::Outcome::Done);
        EXPECT_EQ(Bytes(), states[i - 1]);
        EXPECT_EQ(touched.groupBefore, "G" + std::to_string(i));
    }
    EXPECT_EQ(history.Undo(path_, &touched), StoreHistory::Outcome::Nothing);
    EXPECT_EQ(Bytes(), states[0]);
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_EQ(history.Redo(path_, &touched), StoreHistory::Outcome::Done);
        EXPECT_EQ(Bytes(), states[i]);
        EXPECT_EQ(touched.groupAfter, "G" + std::to_string(i));
    }
    EXPECT_EQ(history.Redo(path_, &touched), StoreHistory::Outcome::Nothing);
}

// Only a store that succeeded and changed the file is a step; a new store drops what was taken
// back before it.
TEST_F(StoreHistoryTest, OnlyChangingStoresAreStepsAndANewStoreDropsRedo) {
    Put("[A]\r\n");
    StoreHistory history;
    EXPECT_TRUE(history.Record(path_, {}, Writes("[A]\r\n")));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Record(path_, {}, [] { return false; }));
    EXPECT_FALSE(history.CanUndo());
    {
        // A store whose write fails changes nothing and records nothing.
        const os_test::ReplacementFails fails(path_, 3);
        EXPECT_FALSE(history.Record(path_, {}, Writes("[A]\r\nk=1\r\n")));
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(Bytes(), "[A]\r\n");

    history.Record(path_, {}, Writes("[A]\r\nk=1\r\n"));
    history.Record(path_, {}, Writes("[A]\r\nk=2\r\n"));
    ASSERT_EQ(history.Undo(path_, nullptr), StoreHistory::Outcome::Done);
    EXPECT_TRUE(history.CanRedo());
    history.Record(path_, {}, Writes("[A]\r\nk=3\r\n"));
    EXPECT_FALSE(history.CanRedo());
    ASSERT_EQ(history.Undo(path_, nullptr), StoreHistory::Outcome::Done);
    EXPECT_EQ(Bytes(), "[A]\r\nk=1\r\n");
}

// A step keeps the section a store changed, not the file; the steps stay under the cap with
// the oldest dropped, and a step larger than the cap leaves no history that skips it.
TEST_F(StoreHistoryTest, StepsCostTheirChangeAndStayUnderTheCap) {
    const std::string filler(1 << 20, ';');
    Put("[A]\r\n" + filler + "[B]\r\nk=0\r\n");
    StoreHistory history(4096);
    for (int i = 1; i <= 100; ++i)
        history.Record(path_, {}, Writes("[A]\r\n" + filler + "[B]\r\nk=" + std::to_string(i) + "\r\n"));
    EXPECT_LE(history.Bytes(), 4096u);
    int undone = 0;
    while (history.Undo(path_, nullptr) == StoreHistory::Outcome::Done)
        ++undone;
    EXPECT_GT(undone, 10);
    EXPECT_LT(undone, 100);
    EXPECT_EQ(Bytes(), "[A]\r\n" + filler + "[B]\r\nk=" + std::to_string(100 - undone) + "\r\n");

    history.Record(path_, {}, Writes("[A]\r\n"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Bytes(), 0u);
}

// Undo never writes a step over bytes that are not the ones it left: the file stays as it is
// and the history goes. A write that fails leaves the file and the step as they were.
TEST_F(StoreHistoryTest, UndoWritesNothingOverOtherBytesOrWhenTheWriteFails) {
    Put("[A]\r\nk=1\r\n");
    StoreHistory history;
    history.Record(path_, {}, Writes("[A]\r\nk=2\r\n"));
    history.Record(path_, {}, Writes("[A]\r\nk=3\r\n"));
    {
        const os_test::ReplacementFails fails(path_, 3);
        EXPECT_EQ(history.Undo(path_, nullptr), StoreHistory::Outcome::WriteFailed);
    }
    EXPECT_EQ(Bytes(), "[A]\r\nk=3\r\n");
    ASSERT_EQ(history.Undo(path_, nullptr), StoreHistory::Outcome::Done);
    EXPECT_EQ(Bytes(), "[A]\r\nk=2\r\n");

    Put("[A]\r\nk=9\r\n");
    EXPECT_EQ(history.Undo(path_, nullptr), StoreHistory::Outcome::Changed);
    EXPECT_EQ(Bytes(), "[A]\r\nk=9\r\n");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

} // namespace
