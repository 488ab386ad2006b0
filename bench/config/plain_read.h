// SPDX-License-Identifier: MIT
// The cheapest read of a file: into a buffer that is already in memory (its pages touched), so
// no allocation or page fault is timed with it. The physical limit the config benchmarks report
// their ratios against.
#pragma once

#include <cstddef>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

inline size_t ReadInto(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (n <= 0) break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    return filled;
}
