// SPDX-License-Identifier: MIT
// The environment of this process as the modules loaded into it read it: a value set here is
// the one a plugin finds with the system's own lookup, and the one handed to processes started
// afterwards.
#pragma once

#include <string>

// Sets `name` to `value`; an empty value leaves the variable set and empty.
void SetEnvironmentValue(const std::string& name, const std::string& value);

// The value of `name`; empty when it is unset.
std::string ReadEnvironmentValue(const std::string& name);
