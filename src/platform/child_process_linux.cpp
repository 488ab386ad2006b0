// SPDX-License-Identifier: MIT
#include "platform/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

bool EndWithParent() {
    // The kernel sends SIGKILL, which nothing in the process can hold up. A parent that ended
    // before this line left the process to init.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    return ::getppid() != 1;
}

std::optional<MessageStreamEnds> TakeStandardStreams() {
    const int out = ::dup(STDOUT_FILENO);
    if (out < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return std::nullopt;
    ::fcntl(out, F_SETFD, FD_CLOEXEC);
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    return MessageStreamEnds{STDIN_FILENO, out};
}

int64_t ReadArrived(intptr_t in, char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(in), buffer, size);
        if (n > 0) return n;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return -1;
        return 0;
    }
}

bool WriteAll(intptr_t out, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(static_cast<int>(out), data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
