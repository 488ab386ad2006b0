// SPDX-License-Identifier: MIT
// What the unit tests ask of the system beyond the standard library, the same on Linux and on
// Windows: a fresh scratch folder, environment variables, and a replacement that must fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <csignal>
#include <sys/resource.h>
#endif

// Skips the rest of a test whose subject Windows does not have (file modes, FIFOs, symbolic
// links, flock); `reason` names what is missing.
#ifdef _WIN32
#define FC_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << reason
#else
#define FC_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

namespace os_test {

// A new, empty folder under `parent` whose name starts with `prefix`; empty when none can be
// made.
inline std::string MakeScratchFolder(const std::string& parent, const std::string& prefix) {
#ifdef _WIN32
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path =
            parent + (parent.empty() || parent.back() == '/' || parent.back() == '\\' ? "" : "/") + prefix +
            std::to_string(random() % 1000000000u);
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) return path;
        if (error) return {};
    }
    return {};
#else
    std::string pattern = (std::filesystem::path(parent) / (prefix + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
#endif
}

inline void SetEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
    // An empty value would remove the variable; the tests never set one empty.
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void UnsetEnv(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
}

// Sets an environment variable (or removes it, for a null value) while it lives.
class EnvOverride {
public:
    EnvOverride(const std::string& name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name.c_str())) old_ = old;
        value ? SetEnv(name, value) : UnsetEnv(name);
    }
    ~EnvOverride() { old_ ? SetEnv(name_, *old_) : UnsetEnv(name_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// While it lives, a write that replaces `path` fails part-way and must leave the file as it was.
// On Linux no file of this process may grow beyond `bytes`, so the new file's write fails as on a
// full disk (the signal it would raise is ignored; this works for root too). On Windows another
// handle holds `path` open for reading, as a program that has the file open does: the C
// runtime's opens never share delete, so the new file cannot be moved over it.
class ReplacementFails {
public:
    ReplacementFails(const std::string& path, [[maybe_unused]] unsigned long bytes) {
#ifdef _WIN32
        const std::wstring wide = std::filesystem::path(path).wstring();
        EXPECT_EQ(_wsopen_s(&held_, wide.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, 0), 0) << path;
#else
        static_cast<void>(path);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
#endif
    }
    ~ReplacementFails() {
#ifdef _WIN32
        if (held_ != -1) _close(held_);
#else
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
#endif
    }
    ReplacementFails(const ReplacementFails&) = delete;
    ReplacementFails& operator=(const ReplacementFails&) = delete;

private:
#ifdef _WIN32
    int held_ = -1;
#else
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
#endif
};

} // namespace os_test
