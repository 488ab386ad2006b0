// SPDX-License-Identifier: MIT
#include "config/converter.h"

#include "support/environment.h"
#include "support/paths.h"
#include "support/text.h"

#include <algorithm>

ConverterLookup LookupOfConverter(std::string_view application, const std::string& hostPath) {
    std::string app(application);
    ReplaceAllText("%tcc%", ExpandEnvRefs(hostPath), app);
    if (!PathOfFile(app).empty()) {
#if !defined(_WIN32)
        // Values in the file are often written with Windows delimiters; the file system here
        // knows only '/'.
        std::replace(app.begin(), app.end(), '\\', '/');
#endif
        return {app, false};
    }
    return {ExpandEnvRefs(app), true};
}

bool ConverterFound(const ConverterLookup& lookup) {
    return lookup.onSearchPath ? !FindFileOnPath(lookup.path).empty() : FileIsReadable(lookup.path);
}

bool ConverterFound(std::string_view application, const std::string& hostPath) {
    return ConverterFound(LookupOfConverter(application, hostPath));
}
