// The paths a run works with, resolved once before the main window exists.
#pragma once

#include <QStringList>
#include <string>

struct StartupPaths {
    std::string programFolder; // folder of the executable, with a trailing '/'
    std::string settingsFile;  // the tool settings file filt_cfg.ini
    std::string workingCopy;   // listfilter.ini in the private per-user folder
    std::string currentFolder; // against which a relative document argument is made absolute
    QStringList arguments;     // command-line arguments without the program name
};
