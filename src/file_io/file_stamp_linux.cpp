// SPDX-License-Identifier: MIT
#include "file_io/file_stamp.h"

#include <cerrno>
#include <sys/stat.h>
#include <time.h>

namespace {

std::int64_t Ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) stamp.kind = FileStamp::Kind::Missing;
        return stamp;
    }
    stamp.kind = S_ISREG(st.st_mode) ? FileStamp::Kind::File : FileStamp::Kind::Other;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = Ns(st.st_mtim);
    stamp.changedNs = Ns(st.st_ctim);
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.node = static_cast<std::uint64_t>(st.st_ino);
    return stamp;
}

std::int64_t FileClockNow() {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Ns(now);
}
