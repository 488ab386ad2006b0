// SPDX-License-Identifier: MIT
// Text helpers. Texts are byte strings; letter case, digits and blanks (TAB and SPACE only)
// are decided byte by byte, never through a locale. No helper throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string TrimBlanks(std::string_view text);
// Each lower-case letter of Windows-1252 turned into its capital there: a-z, š œ ž (0x9A 0x9C
// 0x9E to 0x8A 0x8C 0x8E), à-þ but ÷ (0xE0-0xFE but 0xF7, lowered by 32) and ÿ (0xFF to 0x9F).
// All other bytes are unchanged, and so are the bytes of every well-formed UTF-8 character of
// two to four bytes, so a UTF-8 text stays valid and keeps its characters.
std::string UpperText(std::string_view text);
// The length of the well-formed UTF-8 character of two to four bytes that starts at byte `i`
// (shortest form, no surrogates, at most U+10FFFF), or 0 when none starts there.
size_t Utf8SequenceAt(std::string_view text, size_t i);
// The inverse pairs of UpperText: A-Z, Š Œ Ž (0x8A 0x8C 0x8E to 0x9A 0x9C 0x9E), À-Þ but ×
// (0xC0-0xDE but 0xD7, raised by 32) and Ÿ (0x9F to 0xFF); all other bytes unchanged, and the
// well-formed UTF-8 characters kept whole as UpperText keeps them.
std::string LowerText(std::string_view text);
int CompareTextOrdinal(std::string_view a, std::string_view b);
int CountChar(std::string_view text, char byte);
bool IsAllDigits(std::string_view text);
// The value of a text of decimal digits only (wrapping at 32 bits); 0 for anything else.
int32_t TextToIntOrZero(std::string_view text);
std::string IntText(int32_t value);
std::string HexText(uint32_t value);
// "on", "true", "yes" in any letter case, or a number above 0; blanks are not trimmed.
bool TextIsTrue(std::string_view text);
std::string BoolToYesNo(bool value);
// Replaces every occurrence left to right without rescanning inserted text; true when any.
bool ReplaceAllText(std::string_view pattern, std::string_view replacement, std::string& text);
// Cuts the next field off the front of `text`, delimiter included. A field that a delimiter
// follows is trimmed of blanks; the last field (no delimiter after it) is the whole rest, blanks
// kept. With ',': "a , b" gives "a", then " b".
std::string CutToken(std::string& text, char delimiter);
// Cuts the bytes up to the delimiter off the front of `text`, untrimmed, and drops the
// delimiter. With ' ' as delimiter the text is first trimmed of blanks.
std::string CutTokenAtChar(std::string& text, char delimiter);
