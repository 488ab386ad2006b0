// SPDX-License-Identifier: MIT
// What the unit tests ask of the system beyond the standard library and the test folder
// (common/test_folder.h), the same on Linux and on Windows: a skip for what Windows does not
// have, and a replacement that must fail.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include "common/file_size_limit.h"
#endif

// Skips the rest of a test whose subject Windows does not have (file modes, FIFOs, symbolic
// links, flock); `reason` names what is missing.
#ifdef _WIN32
#define FC_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << reason
#else
#define FC_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

namespace os_test {

// While it lives, a write that replaces `path` fails part-way and must leave the file as it was.
// On Linux no file of this process may grow beyond `bytes` (a FileSizeLimit), so the new file's
// write fails as on a full disk. On Windows another
// handle holds `path` open for reading, as a program that has the file open does: the C
// runtime's opens never share delete, so the new file cannot be moved over it.
class ReplacementFails {
public:
#ifdef _WIN32
    ReplacementFails(const std::string& path, unsigned long) {
        const std::wstring wide = std::filesystem::path(path).wstring();
        EXPECT_EQ(_wsopen_s(&held_, wide.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, 0), 0) << path;
    }
    ~ReplacementFails() {
        if (held_ != -1) _close(held_);
    }
#else
    ReplacementFails(const std::string&, unsigned long bytes) : limit_(bytes) {}
#endif
    ReplacementFails(const ReplacementFails&) = delete;
    ReplacementFails& operator=(const ReplacementFails&) = delete;

private:
#ifdef _WIN32
    int held_ = -1;
#else
    FileSizeLimit limit_;
#endif
};

} // namespace os_test
