// SPDX-License-Identifier: MIT
// What the system says of a path at one moment, taken in one call: enough to tell that a file
// was rewritten, replaced or removed since it was last looked at, without reading it.
#pragma once

#include <cstdint>
#include <string>

struct FileStamp {
    // Missing: no such file. File: a regular file. Other: a folder, FIFO, device or socket.
    // Unknown: the system would not say (no permission to look, an I/O error).
    enum class Kind { Missing, File, Other, Unknown } kind = Kind::Unknown;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // last write of the bytes, ns since the epoch
    std::int64_t changedNs = 0;  // last change of the file itself (a write, a rename over it)
    std::uint64_t device = 0;    // which file it is: a file renamed over the path is another one
    std::uint64_t node = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` names, links followed (the file a link leads to is the one that
// is read and written).
FileStamp StampOf(const std::string& path);
// True when another program holds the file open for writing, where the system can tell (a read
// lease is refused for that reason alone); false when nobody does or the system cannot say.
bool OpenForWritingElsewhere(const std::string& path);
// Now, in ns since the epoch, by the clock the system stamps files with.
std::int64_t FileClockNow();
