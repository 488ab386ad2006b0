// SPDX-License-Identifier: MIT
// Where a group section lies in the file text: the one span that the loader reads and the store
// rebuilds, so both always see the same lines.
#pragma once

#include "support/ini_scan.h"

#include <optional>
#include <string_view>

// The first section named `name` (any letter case), when its header line starts at the first
// column with "[" + name + "]" (any letter case); an indented or differently spelled header is
// no group header. The section reaches up to the next header line.
std::optional<ini::Section> FindGroupSection(std::string_view text, std::string_view name);
