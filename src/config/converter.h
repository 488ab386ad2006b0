// SPDX-License-Identifier: MIT
// Whether the converter of a format line can be found: the one rule behind the format-line
// test's "Converter not found!", the configuration check and the grid's converter marks.
#pragma once

#include <string>
#include <string_view>

// Where the converter of an application text is looked for. "%tcc%" (exactly so) stands for the
// host folder. An application with a folder part must be readable as written, '\' read as '/'
// (no other reference is expanded): `path` is that file. A bare name is looked up on the search
// path after expanding its environment references: `path` is that name.
struct ConverterLookup {
    std::string path;
    bool onSearchPath = false;
    bool operator==(const ConverterLookup&) const = default;
};
ConverterLookup LookupOfConverter(std::string_view app, const std::string& hostPath);
bool ConverterFound(const ConverterLookup& lookup);

bool ConverterFound(std::string_view app, const std::string& hostPath);
