// SPDX-License-Identifier: MIT
#include "platform/settings_location.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

// Removes every trailing '/' but keeps a lone root: "/home/u//" becomes "/home/u", and "///"
// becomes "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A null pointer (an unset variable) or an empty or relative value counts as not absolute.
bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

} // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return WithoutTrailingSlash(home);
    // Used only when HOME is unset or relative.
    const passwd* account = getpwuid(getuid());
    if (account && IsAbsolute(account->pw_dir)) return WithoutTrailingSlash(account->pw_dir);
    return "/";
}

std::string XdgBaseFolder(const char* variable, const char* underHome) {
    // The base directory rules: a relative path in the variable is invalid and ignored, so a
    // setting such as XDG_STATE_HOME=state never puts files in whatever the current folder is.
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return WithoutTrailingSlash(value);
    const std::string home = HomeFolder();
    // A root home gives "/.config" rather than "//.config".
    return (home == "/" ? std::string() : home) + "/" + underHome;
}

std::string ToolSettingsFile(const std::string& programFolder) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // An empty program folder skips this test and falls through to the configuration folder.
    if (!folder.empty() && access(folder.c_str(), W_OK) == 0) return folder + "filt_cfg.ini";
    const std::string base = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    // XDG_CONFIG_HOME="/" yields base "/", so the result is "/filter_cfg/filt_cfg.ini" and not
    // "//filter_cfg/...".
    return (base == "/" ? std::string() : base) + "/filter_cfg/filt_cfg.ini";
}

bool EnsureFolderOf(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare file name has no folder to create.
    if (folder.empty()) return true;
    std::error_code ec;
    // The result comes from is_directory, so an already existing folder also counts as success.
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}
