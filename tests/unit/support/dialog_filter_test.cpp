// Filters written as "display|patterns|..." become the entries the Qt file dialog takes, each
// entry showing its own patterns in its last parentheses, where Qt reads them from.
#include "support/dialog_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogFilter, PairsBecomeQtEntries) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"Ini Files (*.ini)|*.ini|All Files (*.*)|*.*", "Ini Files (*.ini);;All Files (*.*)"},
        // Patterns that the display text does not show are added for Qt, separated by spaces.
        {"Plugins|*.wlx;*.wlx64|All Files (*.*)|*.*", "Plugins (*.wlx *.wlx64);;All Files (*.*)"},
        {"Plugins (*.wlx;*.so)|*.wlx;*.so", "Plugins (*.wlx;*.so)"},
        // Parentheses that are not the patterns would be read as patterns: the real ones follow.
        {"Text (plain)|*.txt", "Text (plain) (*.txt)"},
        {"Programs|*.exe; *.com", "Programs (*.exe *.com)"},
        {"|*.ini", "*.ini"},
        {"Only a title", "Only a title"},
        {"Ini (*.ini)|*.ini|", "Ini (*.ini)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogFilter(c.in), c.out) << c.in;
}

TEST(ExtensionsFilter, GroupExtensionsThenAllFiles) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"doc|rtf", "*.doc;*.rtf (*.doc *.rtf);;All files (*.*)"},
        {"PDF", "*.pdf (*.pdf);;All files (*.*)"},
        {"doc||rtf", "*.doc;*.;*.rtf (*.doc *. *.rtf);;All files (*.*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionsFilter(c.in), c.out) << c.in;
}

} // namespace
