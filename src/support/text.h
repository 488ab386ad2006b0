// Text helpers. Texts are byte strings; letter case, digits and blanks (TAB and SPACE only)
// are decided byte by byte, never through a locale. No helper throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string TrimBlanks(std::string_view text);
std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);
int CompareTextOrdinal(std::string_view a, std::string_view b);
int CountChar(std::string_view text, char byte);
bool IsAllDigits(std::string_view text);
int32_t TextToIntOrZero(std::string_view text);
std::string IntText(int32_t value);
std::string HexText(uint32_t value);
bool TextIsTrue(std::string_view text);
std::string BoolToYesNo(bool value);
// Replaces every occurrence left to right without rescanning inserted text; true when any.
bool ReplaceAllText(std::string_view pattern, std::string_view replacement, std::string& text);
// Cuts the next field off the front of `text` (see the definition in text.cpp).
std::string CutToken(std::string& text, char delimiter);
std::string CutTokenAtChar(std::string& text, char delimiter);
