// Path and file helpers. `\`, `/` and `:` are folder delimiters on every platform, so
// Windows-style values in the configuration file and Linux paths both work. Positions count
// from 1; 0 means none. Failures give defined results (empty text, false, -1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

int LastDelimiterPos(std::string_view set, std::string_view text);
std::string PathOfFile(std::string_view path);
std::string NameOfFile(std::string_view path);
std::string ExtOfFile(std::string_view path);
std::string FullPathOf(std::string_view path);
bool FileIsReadable(const std::string& path);
// Opens or creates the file as the mode word says; -1 on failure. The sharing bits (0x0040,
// 0x0080) and the overlapped bit (0x0100) have no POSIX meaning and are ignored; 0x0004 and
// 0x0800 unlink the file at close; 0x0200 and 0x0400 become read-ahead advice. A folder is
// refused, the open never waits (a FIFO cannot hang the caller), and the handle is never 0.
int OpenFileMode(const std::string& path, uint16_t mode);
// Closes a handle other than -1 and 0, sets it to 0 and gives whether the close succeeded.
bool CloseFileHandle(int& handle);
// The file's bytes from `offset` (or the start when -1), `count` bytes (or to the end when -1).
std::string ReadFileText(const std::string& path, int64_t offset = -1, int64_t count = -1);
// The path when readable; else NameOfFile(path) searched in the program folder, the current
// folder, then the folders of PATH; empty when not found.
std::string FindFileOnPath(const std::string& path);
// The folder of the running executable, with a trailing '/'.
std::string ProgramFolder();
