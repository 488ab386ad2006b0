// SPDX-License-Identifier: MIT
// Loading a module (a shared object, a DLL) into this process and finding its entry points by
// name. A module is loaded by absolute path and stays loaded for the run: the platform gives no
// call to unload one, because Qt-based modules cannot be unloaded safely.
#pragma once

#include <string>

// The module at `path`, or null with the system's reason in `reason`: the loader's own text,
// which names the file (Linux), or the error number and its text (Windows).
void* LoadModule(const std::string& path, std::string& reason);

// The entry point `name` of a loaded module, or null when it has none.
void* ModuleEntry(void* module, const char* name);
