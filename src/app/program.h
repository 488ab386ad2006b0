// SPDX-License-Identifier: MIT
// The program: the command line, the single-instance rule, the private working folder, the
// windows and the event loop. --help, --version and a wrong command line (status 2) end before
// anything else, touching no file; a second instance ends at once with status 0, before it
// creates a window or touches any file but the lock.
#pragma once

int RunProgram(int argc, char** argv);
