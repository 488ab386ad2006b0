// SPDX-License-Identifier: MIT
#include "platform/process_environment.h"

#include <cstdlib>

// The overwrite flag 1 replaces a value that is already set.
void SetEnvironmentValue(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

std::string ReadEnvironmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Unset and set-but-empty both read back as empty.
    return value ? std::string(value) : std::string();
}
