// SPDX-License-Identifier: MIT
// Where the tool settings file filt_cfg.ini lives: beside the executable when that folder is
// writable, else in the user's configuration folder ($XDG_CONFIG_HOME/filter_cfg/, default
// ~/.config/filter_cfg/), so an installed copy still keeps its settings. Base folders follow the
// XDG rules: a variable that holds a relative path (or nothing) is ignored.
#pragma once

#include <string>

std::string ToolSettingsFile(const std::string& programFolder);
// Creates the folder of the settings file when missing (before the first write); true when it exists.
bool EnsureFolderOf(const std::string& file);

// The user's home folder: HOME when it is absolute, else the account's home folder, else "/".
// Without a trailing '/' (except "/" itself).
std::string HomeFolder();
// The folder that `variable` names when it holds an absolute path, else `underHome` (such as
// ".config") inside the home folder. Without a trailing '/'.
std::string XdgBaseFolder(const char* variable, const char* underHome);
