// SPDX-License-Identifier: MIT
// For the writers of the file unit: each write, rename or removal counts once for each path it
// changes, as it begins.
#pragma once

#include <initializer_list>
#include <string_view>

void CountFileChange(std::initializer_list<std::string_view> paths);
