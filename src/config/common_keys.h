// SPDX-License-Identifier: MIT
// The one table of the common settings: for every control of the common and thumbnail pages
// its key, how the key's text becomes the control's value and back, and when it is written.
// The readers, the writer and the pages' binding all walk this table, so a key lives in one row.
#pragma once

#include "config/common_data.h"

#include <span>
#include <string>
#include <string_view>

enum class KeyKind {
    NumberFlag,     // check box stored "1"/"0"; any number above zero reads as checked
    WordFlag,       // check box stored "yes"/"no"; read as the tool's truth words
    Integer,        // spin box; the value is clamped into the range, scaled by Scale in the file
    Text,           // line edit; the raw bytes
    Font,           // font button: a font value and the button's caption
    Index,          // drop-down list item index; a value outside the range reads as Fallback
    WordIndex,      // two-item drop-down list stored as a word flag (item 1 is "yes")
    CheckedInteger, // check box with its spin box in one key: a number above zero checks the box
                    // and sets the spin box; anything else clears the box and keeps the spin box
};

enum class WriteRule {
    Always,     // every store writes the key (a value outside the range names none and is skipped)
    WhenEdited, // written only when the value differs from what the file reads back
    OwnHandler, // written at once by the control's own change handler, never by a store
};

struct CommonKey {
    const char* Field;   // the control and the CommonSettings member it binds
    const char* What;    // what the control sets, in a few words
    const char* Section; // "General" or "Thumbnails"
    const char* Key;
    KeyKind Kind;
    const char* Default; // the text that a missing key reads as
    WriteRule Write;
    int Low = 0, High = 0;            // Integer, Index and CheckedInteger: the range shown (Low > High: none)
    int Scale = 1;                    // Integer: the file holds the value times Scale
    int Fallback = 0;                 // Index: the value of a key outside the range
    const char* ValueField = nullptr; // CheckedInteger: the spin box that holds the number
    const char* OffText = nullptr;    // CheckedInteger: what an unchecked box writes
};

// Every common key in the order a store writes them: [General] first, then [Thumbnails].
std::span<const CommonKey> CommonKeys();

// The row whose Field or ValueField is `field`; nullptr for a control the table does not bind.
const CommonKey* FindCommonKey(std::string_view field);

// The CommonSettings member a field names; nullptr when the field is not of that type.
bool* FlagOf(CommonSettings& s, std::string_view field);
int* NumberOf(CommonSettings& s, std::string_view field);
std::string* TextOf(CommonSettings& s, std::string_view field);
FontValue* FontOf(CommonSettings& s, std::string_view field);
std::string* CaptionOf(CommonSettings& s, std::string_view field);
inline const bool* FlagOf(const CommonSettings& s, std::string_view f) {
    return FlagOf(const_cast<CommonSettings&>(s), f);
}
inline const int* NumberOf(const CommonSettings& s, std::string_view f) {
    return NumberOf(const_cast<CommonSettings&>(s), f);
}
inline const std::string* TextOf(const CommonSettings& s, std::string_view f) {
    return TextOf(const_cast<CommonSettings&>(s), f);
}
inline const FontValue* FontOf(const CommonSettings& s, std::string_view f) {
    return FontOf(const_cast<CommonSettings&>(s), f);
}
inline const std::string* CaptionOf(const CommonSettings& s, std::string_view f) {
    return CaptionOf(const_cast<CommonSettings&>(s), f);
}
