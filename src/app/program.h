// The program: the command line, the single-instance rule, the private working folder, the
// windows and the event loop. --help, --version and a wrong command line (status 2) end before
// anything else, touching no file; a second instance ends at once with status 0, before it
// creates a window or touches any file but the lock.
#pragma once

#include <string>

// The private files of a run. The working copy (and beside it its record) is in the state folder,
// the instance lock and socket in the runtime folder (see platform/private_folder.h).
struct RunFolders {
    std::string workingCopy;
    std::string lock;
    std::string socket;
    std::string error; // why a folder cannot be used, for the user; the paths are empty then
};
// Makes and checks both folders.
RunFolders PrepareRunFolders();

int RunProgram(int argc, char** argv);
