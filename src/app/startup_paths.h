// SPDX-License-Identifier: MIT
// The paths a run works with, resolved once before the main window exists.
#pragma once

#include <optional>
#include <string>

struct StartupPaths {
    std::string programFolder; // folder of the executable, with a trailing '/'
    std::string settingsFile;  // the tool settings file filt_cfg.ini
    std::string workingCopy;   // listfilter.ini in the private per-user folder
    std::string currentFolder; // against which a relative document argument is made absolute
    // The document named on the command line, with the bytes it had there (a file name need
    // not be valid text); none means listfilter.ini beside the program.
    std::optional<std::string> documentArgument;
};
