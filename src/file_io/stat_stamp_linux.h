// SPDX-License-Identifier: MIT
// The stamp of what one stat call said, for the Linux sources of the file unit.
#pragma once

#include "file_io/file_stamp.h"

#include <sys/stat.h>

FileStamp StampFromStat(const struct stat& st);
