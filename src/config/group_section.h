// SPDX-License-Identifier: MIT
// Where a group section lies in the file text: the one span that the loader reads and the store
// rebuilds, so both always see the same lines.
#pragma once

#include "file_io/file_io.h"
#include "support/ini_scan.h"

#include <optional>
#include <string>
#include <string_view>

// The first section named `name` (any letter case), when its header line starts at the first
// column with "[" + name + "]" (any letter case); an indented or differently spelled header is
// no group header. The section reaches up to the next header line.
std::optional<ini::Section> FindGroupSection(std::string_view text, std::string_view name);

class SectionIndex;
// The same in the bytes of `file`, read from `path`, the section found through `index` when one
// is given.
std::optional<ini::Section> FindGroupSection(const std::string& path, const FileRead& file,
                                             std::string_view name, SectionIndex* index);
