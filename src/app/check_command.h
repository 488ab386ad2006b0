// SPDX-License-Identifier: MIT
// filter_cfg --check FILE: the configuration check on the command line, without a window or a
// display. It reads FILE and writes nothing.
#pragma once

#include <string>

// Prints one line per finding to standard output ("FILE:LINE: [GROUP] what: what the plugin
// will do") and gives the exit status: 0 without findings, 1 with findings, 2 when FILE cannot
// be read (the reason goes to standard error). `hostPath` is what "%tcc%" stands for.
int RunCheckCommand(const std::string& file, const std::string& hostPath);
