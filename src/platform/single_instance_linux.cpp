// SPDX-License-Identifier: MIT
#include "platform/single_instance.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock AcquireInstanceLock(const std::string& lockFile) {
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return InstanceLock::Failed;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? InstanceLock::HeldByOther : InstanceLock::Failed;
    }
    // The descriptor stays open on purpose: the lock lives as long as the process.
    return InstanceLock::Acquired;
}
