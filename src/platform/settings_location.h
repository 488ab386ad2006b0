// SPDX-License-Identifier: MIT
// Where the tool settings file filt_cfg.ini lives: beside the executable when that folder is
// writable, else in the user's configuration folder ($XDG_CONFIG_HOME/filter_cfg/, default
// ~/.config/filter_cfg/), so an installed copy still keeps its settings.
#pragma once

#include <string>

std::string ToolSettingsFile(const std::string& programFolder);
// Creates the folder of the settings file when missing (before the first write); true when it exists.
bool EnsureFolderOf(const std::string& file);
