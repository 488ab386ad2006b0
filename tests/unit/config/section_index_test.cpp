// SPDX-License-Identifier: MIT
// The section index finds what a pass over the file finds: in the file it was made from, after
// each change it followed (any bytes replaced anywhere, line ends and headers cut or made at the
// edges of the change), and after a write it was not told of.
#include "config/section_index.h"

#include "config_test_support.h"
#include "support/ini_scan.h"

#include <random>

namespace {

// The section, or "none", with everything that places it.
std::string Described(std::string_view text, const std::optional<ini::Section>& s) {
    if (!s) return "none";
    return std::to_string(s->headerStart) + "/" + std::to_string(s->bodyStart) + "/" +
           std::to_string(s->end) + (s->hasHeader ? " [" : " (") + std::string(s->name) + "] of " +
           std::to_string(text.size());
}

const char* const kNames[] = {"A", "a", " A ", "B", "b c", "Ä", "[A]", "", "Z"};

// Lines that are headers of those names in several spellings, and lines that only look alike.
std::string RandomLines(std::mt19937& random, int count) {
    static const char* const lines[] = {"[A]",   " [a] ", "[B]", "\t[ b c ]", "[\xC3\x84]", "[A",  "x[A]",
                                        "k=[A]", ";[B]",  "",    "[[A]]",     "[A] [B]",    "k=v", "[Z]x"};
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(lines[random() % std::size(lines)]) + ends[random() % std::size(ends)];
    return text;
}

class SectionIndexTest : public WorkingCopyTest {
protected:
    void Write(const std::string& text) { ASSERT_TRUE(WriteFileAtomic(path_, text, {}).ok); }
    FileRead Read() const { return ReadWholeFile(path_, {.into = ReadInto::Mapped}); }

    // Every name is found where a pass over the file finds it.
    void ExpectFound(SectionIndex& index, const std::string& context) {
        const FileRead file = Read();
        for (const char* name : kNames)
            ASSERT_EQ(Described(file.View(), index.Find(path_, file, name)),
                      Described(file.View(), ini::FindSection(file.View(), name)))
                << context << " name '" << name << "' in:\n"
                << file.View();
    }
};

TEST_F(SectionIndexTest, FindsWhatAPassFindsAfterEveryChangeItFollowed) {
    std::mt19937 random(20261214);
    for (int round = 0; round < 60; ++round) {
        std::string text = (round % 4 == 0 ? "\xEF\xBB\xBF" : "") + RandomLines(random, 12);
        Write(text);
        SectionIndex index;
        ExpectFound(index, "round " + std::to_string(round));
        for (int step = 0; step < 10; ++step) {
            const FileRead before = Read();
            const std::string_view old = before.View();
            StoreStep change;
            change.offset = random() % (old.size() + 1);
            const size_t length = std::min<size_t>(random() % 12, old.size() - change.offset);
            change.before = std::string(old.substr(change.offset, length));
            // New lines, or a few bytes that may join or split lines and headers at the edges.
            change.after = random() % 2
                               ? RandomLines(random, static_cast<int>(random() % 3))
                               : std::string("\n[A]\r[b\r\n c]\n").substr(random() % 12, random() % 5);
            const std::string made = std::string(old.substr(0, change.offset)) + change.after +
                                     std::string(old.substr(change.offset + length));
            Write(made);
            index.Follow(path_, before, change);
            const std::string context = "round " + std::to_string(round) + " step " + std::to_string(step);
#ifndef _WIN32
            // The change was followed, not found by indexing the file again (only a change in
            // the first bytes, where a byte order mark may come or go, is not followed).
            if (change.offset >= 3) {
                EXPECT_TRUE(index.Describes(path_, Read().Stamp())) << context;
            }
#endif
            ExpectFound(index, context);
        }
    }
}

TEST_F(SectionIndexTest, FindsEverySectionOfALongFile) {
    // Enough headers that the table of names grows several times; every tenth name twice.
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "[G" + std::to_string(i % 10 == 0 ? i / 10 : i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    Write(text);
    SectionIndex index;
    const FileRead file = Read();
    for (int i = 0; i <= 5000; i += 7) {
        const std::string name = "g" + std::to_string(i);
        ASSERT_EQ(Described(file.View(), index.Find(path_, file, name)),
                  Described(file.View(), ini::FindSection(file.View(), name)))
            << name;
    }
}

TEST_F(SectionIndexTest, AWriteItWasNotToldOfIsFoundByIndexingAgain) {
    SectionIndex index;
    Write("[A]\r\nk=1\r\n[B]\r\n");
    ExpectFound(index, "made");
#ifndef _WIN32
    // A write of another file leaves it as it is.
    ASSERT_TRUE(WriteFileAtomic(path_ + ".other", "[B]", {}).ok);
    EXPECT_TRUE(index.Describes(path_, Read().Stamp()));
#endif
    // The same size, within the same tick of the clock: only the count of writes tells.
    Write("[B]\r\nk=1\r\n[A]\r\n");
    ExpectFound(index, "written again");
    // A change it is told of after another write is not followed either.
    const FileRead before = Read();
    Write("[B]\r\nk=1\r\n[C]\r\n");
    Write("[B]\r\nk=1\r\n[A]\r\n");
    index.Follow(path_, before, StoreStep{10, "[A]", "[A]", {}});
    EXPECT_FALSE(index.Describes(path_, Read().Stamp()));
    ExpectFound(index, "after a change between");
}

} // namespace
