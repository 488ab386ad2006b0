// SPDX-License-Identifier: MIT
#include "harness/line_number.h"

#include "config/converter.h"
#include "config/groups.h"

int CheckedFormatLineNumber(const std::vector<FormatLineRow>& rows, int row, const std::string& hostPath) {
    const int n = FormatLineNumber(rows, row);
    // Both -1 and 101 pass through unchecked, so an ActiveX row or a row outside the grid never
    // reaches the converter lookup.
    if (n == -1 || n == 101) return n;
    // A row whose application is found keeps its line number n; otherwise it gets -1.
    return ConverterFound(rows[static_cast<size_t>(row)].App, hostPath) ? n : -1;
}
