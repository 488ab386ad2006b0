// SPDX-License-Identifier: MIT
// Opening a document: its common settings and its group list from one read of the working copy,
// the same results as ReadGen followed by ReadExts on the file.
#pragma once

#include "config/common_settings.h"
#include "config/groups.h"

#include <string>
#include <vector>

struct OpenedDocument {
    CommonSettings Common;
    GroupList Groups;
};

// Reads the file once for both. When loading the common settings writes the Antialiasing state
// back, the group list is read from the file as that write left it.
OpenedDocument ReadDocument(const std::string& path, const CommonSettings& previous);
