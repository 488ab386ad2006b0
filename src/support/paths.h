// SPDX-License-Identifier: MIT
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
// True for a file (not a folder) that can be opened for reading, without waiting on a FIFO.
bool FileIsReadable(const std::string& path);
// The file's bytes from `offset` (or the start when negative), `count` bytes (or to the end when
// negative); empty text for a file that cannot be read.
std::string ReadFileText(const std::string& path, int64_t offset = -1, int64_t count = -1);
// The path when readable; else NameOfFile(path) searched in the program folder, the current
// folder, then the folders of PATH; empty when not found.
std::string FindFileOnPath(const std::string& path);
// The folder of the running executable, with a trailing '/'.
std::string ProgramFolder();
