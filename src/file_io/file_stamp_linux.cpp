// SPDX-License-Identifier: MIT
#include "file_io/file_stamp.h"
#include "file_io/stat_stamp_linux.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A time field of struct stat in nanoseconds since the epoch.
template <class StatTime> std::int64_t Ns(const StatTime& t) {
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
    return StampFromStat(st);
}

FileStamp StampFromStat(const struct stat& st) {
    FileStamp stamp;
    stamp.kind = S_ISREG(st.st_mode) ? FileStamp::Kind::File : FileStamp::Kind::Other;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = Ns(st.st_mtim);
    stamp.changedNs = Ns(st.st_ctim);
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.node = static_cast<std::uint64_t>(st.st_ino);
    return stamp;
}

std::int64_t FileClockNow() {
    // The system clock is the one file times are taken from.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool OpenForWritingElsewhere(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool writing = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // A read lease is refused with EAGAIN exactly when the file is open for writing; another
        // reason (not the owner, a file system without leases) says nothing either way.
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        else
            writing = errno == EAGAIN;
    }
    ::close(fd);
    return writing;
}
