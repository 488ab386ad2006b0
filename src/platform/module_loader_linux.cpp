// SPDX-License-Identifier: MIT
#include "platform/module_loader.h"

#include <dlfcn.h>
#include <filesystem>

// The Linux loader sets no error number, so none is given: a number here would be whatever
// errno held before.
void* LoadModule(const std::string& path, std::string& reason) {
    // An absolute path, so the loader never searches its own folders for a bare name.
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    const std::string& opened = ec ? path : absolute;
    void* module = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        reason = error ? error : opened + ": cannot be loaded";
    }
    return module;
}

void* ModuleEntry(void* module, const char* name) {
    return dlsym(module, name);
}
