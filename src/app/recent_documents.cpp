// SPDX-License-Identifier: MIT
#include "app/recent_documents.h"

#include "platform/settings_location.h"
#include "support/ini_profile.h"

#include <algorithm>

namespace {

const char* const kSection = "Recent";

// Refuses, for example, "" and " notes.txt" and "a.txt\t", but keeps "my notes.txt", since only
// the two ends are checked for blanks.
bool Storable(const std::string& path) {
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !blank(path.front()) && !blank(path.back());
}

// Rewrites the whole [Recent] section from the list, so keys follow list order from File1; for
// three paths the section is File1, File2 and File3. The folder is made first so that the first
// write into a new settings location has somewhere to go.
void Write(const std::string& settingsFile, const std::vector<std::string>& paths) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < paths.size(); ++i)
        lines.push_back("File" + std::to_string(i + 1) + "=" + paths[i]);
    EnsureFolderOf(settingsFile);
    WriteIniSection(kSection, lines, settingsFile);
}

} // namespace

// Every key from File1 to File8 is tried, so a missing File2 does not stop File3 being read. Empty
// values and later repeats are dropped, and the result is packed with no gaps.
std::vector<std::string> ReadRecentDocuments(const std::string& settingsFile) {
    std::vector<std::string> paths;
    for (int i = 1; i <= kMaxRecentDocuments; ++i) {
        std::string path = ReadIniString(kSection, "File" + std::to_string(i), "", settingsFile).value;
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    return paths;
}

void RememberRecentDocument(const std::string& settingsFile, const std::string& path) {
    if (!Storable(path)) return;
    std::vector<std::string> paths = ReadRecentDocuments(settingsFile);
    if (!paths.empty() && paths.front() == path) return; // nothing to write
    // The earlier entry is removed before the path goes to the front, so it appears once. With 8
    // entries and a new path the list reaches 9, and the resize drops the last, oldest one.
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    if (paths.size() > size_t(kMaxRecentDocuments)) paths.resize(kMaxRecentDocuments);
    Write(settingsFile, paths);
}

void ForgetRecentDocument(const std::string& settingsFile, const std::string& path) {
    std::vector<std::string> paths = ReadRecentDocuments(settingsFile);
    // Writes only when an entry was removed; forgetting a path not in the list leaves the file
    // untouched.
    if (std::erase(paths, path) > 0) Write(settingsFile, paths);
}
