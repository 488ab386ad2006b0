// SPDX-License-Identifier: MIT
// A format line holds no line break and no TAB: the editors turn each CR LF, CR, LF or TAB
// into one space as it is typed or pasted, so what the user sees is what is stored.
#pragma once

#include <QString>
#include <string>
#include <string_view>

std::string FlattenLineBreaks(std::string_view text);
QString FlattenLineBreaks(const QString& text);
// True when the text holds a CR, an LF or a TAB.
bool HasLineBreakOrTab(const QString& text);
