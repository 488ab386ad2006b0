// SPDX-License-Identifier: MIT
// The per-user private folder that holds the working copy and the single-instance lock:
// $XDG_RUNTIME_DIR/filter_cfg, else ${TMPDIR:-/tmp}/filter_cfg-<uid>. It is created with mode
// 0700 and refused when it is a symbolic link, not a folder, or owned by another user, so no
// other user can read, replace or pre-plant the working copy.
#pragma once

#include <string>

struct PrivateFolder {
    std::string path;  // with a trailing '/', empty when refused
    std::string error; // the reason, for the user, when refused
};

// The folder as the environment names it (not created).
std::string PrivateFolderPath();
// Creates the folder when missing and checks it; see the header comment.
PrivateFolder PreparePrivateFolder();
// Checks (and creates when missing) a given folder by the same rules.
PrivateFolder PreparePrivateFolderAt(const std::string& folder);
// Removes the temporary files that writes killed before their rename left in the private
// folder (both writers' names; nothing else). Only the holder of the single-instance lock
// writes there, so at its start every such file is a leftover. Gives the number removed.
int RemovePrivateTemporaries(const std::string& folder);
