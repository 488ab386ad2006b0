// SPDX-License-Identifier: MIT
#include "harness/line_number.h"

#include "config/groups.h"
#include "support/environment.h"
#include "support/paths.h"
#include "support/text.h"

#include <algorithm>

int CheckedFormatLineNumber(const std::vector<FormatLineRow>& rows, int row, const std::string& hostPath) {
    const int n = FormatLineNumber(rows, row);
    if (n == -1 || n == 101) return n;
    std::string app = rows[static_cast<size_t>(row)].App;
    ReplaceAllText("%tcc%", ExpandEnvRefs(hostPath), app);
    if (!PathOfFile(app).empty()) {
#if !defined(_WIN32)
        // Values in the file are often written with Windows delimiters; the file system here
        // knows only '/'.
        std::replace(app.begin(), app.end(), '\\', '/');
#endif
        return FileIsReadable(app) ? n : -1;
    }
    return FindFileOnPath(ExpandEnvRefs(app)).empty() ? -1 : n;
}
