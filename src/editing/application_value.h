// SPDX-License-Identifier: MIT
// What a file-name field holds as a file name: the text itself when it names an existing file,
// else the first token of the text read as a command line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The first command-line token: tokens are separated by blanks and control characters; a pair
// of double quotes groups blanks into one token and is itself dropped; leading blanks and
// empty "" pairs are skipped. The token is kept whole whatever its length.
std::string FirstCommandLineToken(std::string_view text);
// `text` when `fileExists(text)`, else FirstCommandLineToken(text).
std::string ApplicationValue(std::string_view text,
                             const std::function<bool(const std::string&)>& fileExists);
// True when the path names an existing file that is not a folder.
bool IsExistingFile(const std::string& path);
// The path as a field shows it: in double quotes when it contains a blank.
std::string QuotedWhenBlank(std::string_view path);
