// SPDX-License-Identifier: MIT
// The per-user private folders of a run. The state folder keeps the working copy, its record
// and the copies kept aside: $XDG_STATE_HOME/filter_cfg (default ~/.local/state/filter_cfg), a
// folder that a reboot keeps, so unsaved edits outlive a crash or a power cut. The runtime
// folder holds only what must end with the session, the single-instance lock and socket:
// $XDG_RUNTIME_DIR/filter_cfg, else ${TMPDIR:-/tmp}/filter_cfg-<uid>. Both are made with mode
// 0700 and refused when they are a symbolic link, not a folder, or owned by another user, so no
// other user can read, replace or pre-plant what they hold.
#pragma once

#include <string>

struct PrivateFolder {
    std::string path;  // with a trailing '/', empty when refused
    std::string error; // the reason, for the user, when refused
};

// The folders as the environment names them (not created). Variables that hold a relative
// path are ignored, as the XDG rules ask.
std::string RuntimeFolderPath();
std::string StateFolderPath();
// Create the folder when missing and check it; see the header comment. The state folder's
// missing parents (such as ~/.local/state) are made too, with mode 0700.
PrivateFolder PrepareRuntimeFolder();
PrivateFolder PrepareStateFolder();
// Checks (and creates when missing) a given folder by the same rules.
PrivateFolder PreparePrivateFolderAt(const std::string& folder);
// Removes the temporary files that writes killed before their rename left in the private
// folder (both writers' names; nothing else). Only the holder of the single-instance lock
// writes there, so at its start every such file is a leftover. Gives the number removed.
int RemovePrivateTemporaries(const std::string& folder);
