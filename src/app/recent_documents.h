// SPDX-License-Identifier: MIT
// The documents opened last, newest first and at most kMaxRecentDocuments, kept in the tool
// settings file (section [Recent], keys File1, File2, ...). A path is kept byte for byte; a
// path that the settings file cannot hold unchanged (a line break, blanks at either end) is
// not kept at all rather than kept altered.
#pragma once

#include <string>
#include <vector>

inline constexpr int kMaxRecentDocuments = 8;

std::vector<std::string> ReadRecentDocuments(const std::string& settingsFile);
// Puts `path` first (once); the oldest entries beyond the limit leave the list.
void RememberRecentDocument(const std::string& settingsFile, const std::string& path);
void ForgetRecentDocument(const std::string& settingsFile, const std::string& path);
