// SPDX-License-Identifier: MIT
// Whether the converter of a format line can be found: the one rule behind the format-line
// test's "Converter not found!" and the configuration check.
#pragma once

#include <string>
#include <string_view>

// "%tcc%" (exactly so) stands for the host folder. An application with a folder part must be
// readable as written, '\' read as '/' (no other reference is expanded); a bare name is looked
// up on the search path after expanding its environment references.
bool ConverterFound(std::string_view app, const std::string& hostPath);
