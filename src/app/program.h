// SPDX-License-Identifier: MIT
// The program: the command line, the single-instance rule, the private folders, the windows and
// the event loop. --help, --version and a wrong command line (status 2) end before anything
// else, touching no file. A second instance ends at once, before it creates a window or touches
// any file but the lock: it hands its file to the running instance, prints one line saying so
// and ends with status 0 (1 when the running instance cannot be reached).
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
// Makes and checks the runtime folder: the lock and the socket, which a later start needs too.
RunFolders PrepareRuntimeFiles();
// Makes and checks the state folder and names the working copy in it; sets `error` when it
// cannot be used. Only the holder of the lock does this.
void PrepareWorkingCopyFolder(RunFolders& folders);
// Both, as a run that takes the lock makes them.
RunFolders PrepareRunFolders();

int RunProgram(int argc, char** argv);
