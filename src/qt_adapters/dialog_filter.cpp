// SPDX-License-Identifier: MIT
// File dialog filters. The tool writes filters as alternating display texts and pattern lists
// joined by "|"; the Qt file dialog takes "Display (pattern pattern);;Display (pattern)" and
// reads the patterns from the last parentheses of each entry. Each entry therefore ends with
// its own patterns in parentheses, always, and the dialog is told to hide that last part, so
// it shows every display text exactly as written ("All Files (*.*)").
// The pattern "*.*" means every file, but Qt matches it literally, so it would hide names
// without a dot (most Linux programs): it is handed to Qt as "*".
#include "qt_adapters/dialog_filter.h"

#include "support/text.h"

#include <vector>

namespace {

std::vector<std::string_view> SplitAt(std::string_view text, char delimiter) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(delimiter, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// "*.doc;*.rtf" -> "*.doc *.rtf": Qt separates the patterns of one entry by spaces.
std::string QtPatterns(std::string_view patterns) {
    std::string result;
    for (std::string_view part : SplitAt(patterns, ';')) {
        std::string pattern = TrimBlanks(part);
        if (pattern.empty()) continue;
        if (pattern == "*.*") pattern = "*";
        if (!result.empty()) result += ' ';
        result += pattern;
    }
    return result;
}

std::string QtEntry(std::string_view display, std::string_view patterns) {
    const std::string qtPatterns = QtPatterns(patterns);
    if (display.empty() && qtPatterns.empty()) return {};
    // Qt would read "(*.exe;*.com)" in a display text as the single pattern "*.exe;*.com",
    // and "(plain)" as a pattern: the patterns it is to match always come last. An entry
    // without patterns gets empty parentheses, which match every file.
    const std::string shown = display.empty() ? qtPatterns : std::string(display);
    return shown + " (" + qtPatterns + ")";
}

} // namespace

std::string DialogFilter(std::string_view filter) {
    if (filter.empty()) return {};
    const std::vector<std::string_view> parts = SplitAt(filter, '|');
    std::string result;
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view();
        const std::string entry = QtEntry(parts[i], patterns);
        if (entry.empty()) continue; // a stray "|" at the end adds no blank entry
        if (!result.empty()) result += ";;";
        result += entry;
    }
    return result;
}

std::string ExtensionsFilter(std::string_view extensions) {
    if (extensions.empty()) return {};
    std::string list = LowerText(extensions);
    ReplaceAllText("|", ";*.", list);
    const std::string patterns = "*." + list;
    return DialogFilter(patterns + "|" + patterns + "|All files (*.*)|*.*");
}
