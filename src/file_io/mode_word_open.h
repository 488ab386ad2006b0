// SPDX-License-Identifier: MIT
// Opening a file by a Windows-style mode word. Only the readability probe of support/paths
// opens files this way; the rest of the program reads and writes through file_io.h.
#pragma once

#include <cstdint>
#include <string>

// Opens or creates the file as the mode word says; -1 on failure. The sharing bits (0x0040,
// 0x0080) and the overlapped bit (0x0100) have no POSIX meaning and are ignored; 0x0004 and
// 0x0800 unlink the file at close; 0x0200 and 0x0400 become read-ahead advice. A folder is
// refused, the open never waits (a FIFO cannot hang the caller), and the handle is never 0.
int OpenFileMode(const std::string& path, uint16_t mode);
// Closes a handle other than -1 and 0, sets it to 0 and gives whether the close succeeded.
bool CloseFileHandle(int& handle);
