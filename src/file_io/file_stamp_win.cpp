// SPDX-License-Identifier: MIT
#include "file_io/file_stamp.h"
#include "file_io/win_text.h"

#include <windows.h>

namespace {

// A FILETIME counts 100 ns steps from 1601; the stamps count ns from 1970.
std::int64_t Ns(const FILETIME& t) {
    const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return (static_cast<std::int64_t>(ticks) - 116444736000000000LL) * 100;
}

} // namespace

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WideText(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            stamp.kind = FileStamp::Kind::Missing;
        return stamp;
    }
    stamp.kind = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0
                     ? FileStamp::Kind::Other
                     : FileStamp::Kind::File;
    stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.modifiedNs = Ns(data.ftLastWriteTime);
    // A file renamed over the path keeps its own creation time, which tells it apart.
    stamp.changedNs = Ns(data.ftCreationTime);
    return stamp;
}

// A file open for writing elsewhere shows when it is read: Windows refuses the reader's
// sharing mode, which the reader reports as a failure.
bool OpenForWritingElsewhere(const std::string&) {
    return false;
}

std::int64_t FileClockNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return Ns(now);
}
