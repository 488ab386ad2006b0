// SPDX-License-Identifier: MIT
// The line number of a format line row with the check of its converter: a row whose converter
// cannot be found cannot be tested and has no line number.
#pragma once

#include "config/group_data.h"

#include <string>
#include <vector>

// 101 for an ActiveX row (no check); else the row's line number when its application is found,
// -1 when it is not (or the row is outside the grid). "%tcc%" stands for the host folder.
// An application with a folder part must be readable as written (no other reference is
// expanded); a bare name is looked up on the search path after expanding its references.
int CheckedFormatLineNumber(const std::vector<FormatLineRow>& rows, int row, const std::string& hostPath);

// The line selector handed to the plugin for line number n: -(n + 1).
inline int LineSelector(int lineNumber) {
    return -(lineNumber + 1);
}
