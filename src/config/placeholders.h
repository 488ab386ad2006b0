// SPDX-License-Identifier: MIT
// The placeholder tokens that a Parameters template may hold: the one table behind the
// placeholder menu and the configuration check, so both always know the same words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PlaceholderItem {
    const char* name;    // the menu item's object name
    const char* caption; // its caption, which holds the token
};

// The menu's fifteen items in order; separators follow the fifth and the twelfth.
inline constexpr PlaceholderItem kPlaceholderItems[] = {
    {"Usestdoutstdout1", "Use stdout (%stdout%)"},
    {"Hideconsolehide1", "Hide console (%hide%)"},
    {"Captureoutputconsole1", "Capture output (%console%)"},
    {"N1hourtimeouthour1", "1 hour timeout (%hour%)"},
    {"Highpriority1", "High priority (%highpriority%)"},
    {"Sourcefn1", "Source (%fn%)"},
    {"Sourcefilenameonly1", "Target filename only (%f%)"},
    {"Targeto1", "Target, incl. path (%o%)"},
    {"Firstpagep11", "First page (%p1%)"},
    {"Lastpagep21", "Last page (%p2%)"},
    {"Firstpageidentfp1", "First page ident. (%fp%)"},
    {"Lastpageidentlp1", "Last page ident. (%lp%)"},
    {"ResolutionXresx1", "Resolution X (%resx%)"},
    {"ResolutionYresy1", "Resolution Y (%resy%)"},
    {"Resolutionres1", "Resolution (%res%)"},
};

// The token of an item caption: from its first "%" to its last "%"; nothing when the caption
// holds fewer than two.
std::optional<std::string> PlaceholderToken(std::string_view caption);

// The "%word%" tokens of a Parameters text (a word is one or more letters, digits or "_") that
// are none of the menu's tokens in any letter case, in the order they occur, each as written.
std::vector<std::string_view> UnknownPlaceholders(std::string_view params);
