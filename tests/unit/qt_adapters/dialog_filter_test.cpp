// SPDX-License-Identifier: MIT
// Filters written as "display|patterns|..." become the entries the Qt file dialog takes, each
// entry showing its own display text and ending with the patterns in its last parentheses,
// where Qt reads them from (split at spaces, each matched literally).
#include "qt_adapters/dialog_filter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DialogFilter, PairsBecomeQtEntries) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"Ini Files (*.ini)|*.ini|All Files (*.*)|*.*", "Ini Files (*.ini) (*.ini);;All Files (*.*) (*)"},
        // Patterns that the display text does not show are added for Qt, separated by spaces.
        {"Plugins|*.wlx;*.wlx64|All Files (*.*)|*.*", "Plugins (*.wlx *.wlx64);;All Files (*.*) (*)"},
        // The patterns always come last, even where the display text shows them already: the
        // dialog hides that last part. Qt would read "(*.wlx;*.so)" as one pattern.
        {"Plugins (*.wlx;*.so)|*.wlx;*.so", "Plugins (*.wlx;*.so) (*.wlx *.so)"},
        // Parentheses that are not the patterns would be read as patterns: the real ones follow.
        {"Text (plain)|*.txt", "Text (plain) (*.txt)"},
        {"Programs|*.exe; *.com", "Programs (*.exe *.com)"},
        {"Mixed|*.ini;*.*", "Mixed (*.ini *)"},
        {"|*.ini", "*.ini (*.ini)"},
        // No patterns: empty parentheses, which Qt takes as every file.
        {"Only a title", "Only a title ()"},
        {"Ini (*.ini)|*.ini|", "Ini (*.ini) (*.ini)"},
        {"All files(*.*)|*.*", "All files(*.*) (*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogFilter(c.in), c.out) << c.in;
}

TEST(ExtensionsFilter, GroupExtensionsThenAllFiles) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"doc|rtf", "*.doc;*.rtf (*.doc *.rtf);;All files (*.*) (*)"},
        {"PDF", "*.pdf (*.pdf);;All files (*.*) (*)"},
        {"doc||rtf", "*.doc;*.;*.rtf (*.doc *. *.rtf);;All files (*.*) (*)"},
        // A UTF-8 É stays whole (its lead byte is no Windows-1252 capital here); Windows-1252
        // capitals get their own small letters (Š, Ÿ).
        {"PDF|\xc3\x89", "*.pdf;*.\xc3\x89 (*.pdf *.\xc3\x89);;All files (*.*) (*)"},
        {"ZIP|\x8a\x9f", "*.zip;*.\x9a\xff (*.zip *.\x9a\xff);;All files (*.*) (*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionsFilter(c.in), c.out) << c.in;
}

// The patterns the Qt file dialog takes from one entry: the text in its last parentheses,
// split at spaces.
std::vector<std::string> QtPatternsOf(const std::string& entry) {
    std::vector<std::string> patterns;
    const size_t open = entry.rfind('(');
    if (open == std::string::npos || entry.back() != ')') return patterns;
    const std::string inside = entry.substr(open + 1, entry.size() - open - 2);
    for (size_t from = 0; from <= inside.size();) {
        size_t to = inside.find(' ', from);
        if (to == std::string::npos) to = inside.size();
        if (to > from) patterns.push_back(inside.substr(from, to - from));
        from = to + 1;
    }
    return patterns;
}

std::vector<std::string> EntriesOf(const std::string& filter) {
    std::vector<std::string> entries;
    for (size_t from = 0; from <= filter.size();) {
        size_t to = filter.find(";;", from);
        if (to == std::string::npos) to = filter.size();
        entries.push_back(filter.substr(from, to - from));
        from = to + 2;
    }
    return entries;
}

// The text the dialog shows for an entry: everything before its last parentheses, as Qt's
// dialog shows it with its name filter details hidden.
std::string ShownTextOf(const std::string& entry) {
    std::string shown = entry.substr(0, entry.rfind('('));
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    return shown;
}

// The filters the windows use: each entry shows its display text as written, the "all files"
// entry matches names without a dot too, and every other entry hands Qt each pattern on its own.
TEST(DialogFilter, QtShowsTheTextsAndReadsEveryPatternOfTheToolsFilters) {
    const struct {
        std::string filter;
        std::vector<std::string> shown;
        std::vector<std::vector<std::string>> patterns;
    } cases[] = {
        {"Ini Files (*.ini)|*.ini|All Files (*.*)|*.*",
         {"Ini Files (*.ini)", "All Files (*.*)"},
         {{"*.ini"}, {"*"}}},
        {"Executables (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|All Files (*.*)|*.*",
         {"Executables (*.exe;*.com;*.bat;*.cmd;*.pif)", "All Files (*.*)"},
         {{"*.exe", "*.com", "*.bat", "*.cmd", "*.pif"}, {"*"}}},
        {"filter.wlx|filter.wlx|Plugin modules (*.wlx;*.wlx64;*.so)|*.wlx;*.wlx64;*.so|All files (*.*)|*.*",
         {"filter.wlx", "Plugin modules (*.wlx;*.wlx64;*.so)", "All files (*.*)"},
         {{"filter.wlx"}, {"*.wlx", "*.wlx64", "*.so"}, {"*"}}},
        {"All files(*.*)|*.*", {"All files(*.*)"}, {{"*"}}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> entries = EntriesOf(DialogFilter(c.filter));
        ASSERT_EQ(entries.size(), c.patterns.size()) << c.filter;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(ShownTextOf(entries[i]), c.shown[i]) << entries[i];
            EXPECT_EQ(QtPatternsOf(entries[i]), c.patterns[i]) << entries[i];
        }
    }
    const std::vector<std::string> group = EntriesOf(ExtensionsFilter("doc|rtf"));
    EXPECT_EQ(ShownTextOf(group.front()), "*.doc;*.rtf");
    EXPECT_EQ(ShownTextOf(group.back()), "All files (*.*)");
    EXPECT_EQ(QtPatternsOf(group.back()), std::vector<std::string>{"*"});
}

} // namespace
