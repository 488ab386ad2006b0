// SPDX-License-Identifier: MIT
#include "config/working_copy.h"
#include "support/ini_profile.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// Edits through SectionEdit leave exactly the bytes that the same writes on the whole text
// leave, whether the section is found, absent, or absent after a last line without a line end.
TEST(SectionEdit, GivesTheBytesOfTheSameWritesOnTheWholeText) {
    // The writes include a non-ASCII byte and an empty value, followed by rewrites of a key
    // already written.
    const std::vector<std::pair<std::string, std::string>> writes = {
        {"HeaderSize", "7"}, {"StartFile", "MZ\xA0*"}, {"HeaderSize", ""}, {"Default", "0"}};
    const std::string texts[] = {
        "",
        "\xEF\xBB\xBF",
        "[A]\r\na=1",
        "[A]\r\na=1\r\n",
        "[A]\na=1\r",
        "[PDF]\r\nk=1\r\n[B]\r\nb=2\r\n",
        "[B]\r\nb=2\r\n  [pdf]\r\nk=1\r\n",
        "; only a comment",
        "[A]\r\nx=[PDF]\r\n",
        "a=1\0\r\n[A]\r\n"s,
    };
    for (const std::string& text : texts) {
        // " pdf " checks that a name with blanks and another letter case finds the same section as
        // IniDocument does. NEW|GRP is never present, so its first write must add the section.
        for (const char* section : {"PDF", " pdf ", "NEW|GRP"}) {
            SectionEdit edit(text, section);
            IniDocument whole(text);
            for (const auto& [key, value] : writes) {
                edit.Write(key, value);
                whole.Write(section, key, value);
                // Checking after each write catches a difference at the write that causes it,
                // rather than only in the final text.
                ASSERT_EQ(edit.Result(), whole.Bytes()) << "[" << text << "] " << section << " " << key;
                EXPECT_EQ(edit.Read(key, "-").value, whole.Read(section, key, "-").value);
            }
            // When the edit is confined to one section, its pieces joined in order must also give
            // the whole-text bytes.
            if (edit.Confined()) {
                std::string pieces;
                for (const std::string_view piece : edit.Pieces())
                    pieces += piece;
                EXPECT_EQ(pieces, whole.Bytes());
            }
        }
    }
}

TEST(SectionEdit, AnAddedSectionIsConfinedAndWasEmptyBefore) {
    const std::string text = "[A]\r\na=1";
    SectionEdit edit(text, "PDF");
    // Before any write, the absent section is not confined, and Result is the untouched text.
    EXPECT_FALSE(edit.Confined());
    EXPECT_EQ(edit.Result(), text);
    edit.Write("k", "v");
    EXPECT_TRUE(edit.Confined());
    // The first write adds the section, so the edit becomes confined and the section had no bytes
    // before. The second piece is the CRLF that the text's last line "a=1" lacked.
    EXPECT_EQ(edit.Before(), "");
    EXPECT_EQ(edit.Section(), "[PDF]\r\nk=v\r\n");
    EXPECT_EQ(edit.Pieces()[1], "\r\n");
}

} // namespace
