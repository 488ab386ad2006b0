// SPDX-License-Identifier: MIT
// A private temporary folder and environment for one test, for GoogleTest and Qt Test alike,
// on Linux and on Windows: a fresh folder under the system's temporary folder (never a fixed
// path), with HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR and TMPDIR pointing into
// it, so neither the test nor the program it drives reaches the user's real files. When it
// ends the environment is as it was and the folder is gone with everything in it, whatever
// bytes its file names hold.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TestFolder {
public:
    TestFolder() {
        // The system's temporary folder as the test process found it, before any TestFolder
        // pointed TMPDIR elsewhere; a nested one simply lands inside the outer one.
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        const std::string made = MakeUniqueFolder(base);
        if (made.empty()) {
            std::fprintf(stderr, "TestFolder: cannot create a folder under %s\n", base.string().c_str());
            std::abort();
        }
        root_ = std::filesystem::canonical(made).generic_string() + "/";
        for (const char* sub : {"home", "cfg", "state", "run", "tmp"})
            std::filesystem::create_directory(root_ + sub);
        // A runtime folder belongs to its user alone; the program refuses a looser one.
        std::filesystem::permissions(root_ + "run", std::filesystem::perms::owner_all, error);
        Set("HOME", root_ + "home");
        Set("XDG_CONFIG_HOME", root_ + "cfg");
        Set("XDG_STATE_HOME", root_ + "state");
        Set("XDG_RUNTIME_DIR", root_ + "run");
        Set("TMPDIR", root_ + "tmp");
        // Settings a developer's shell may carry that would change what the program does.
        for (const char* name : {"COMMANDER_PATH", "LSCFGTCC", "FILTER_CFG_SCREENSHOT",
                                 "FILTER_CFG_STARTUP_TIMING", "FILTER_CFG_REGISTRY", "WINEPREFIX"})
            Set(name, std::nullopt);
    }
    ~TestFolder() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            SetEnv(it->first, it->second);
        RemoveTree(root_);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(root_, error)))
            std::fprintf(stderr, "TestFolder: could not remove %s\n", root_.c_str());
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder, canonical, with '/' between names and at the end. It holds the environment's
    // folders home/, cfg/, state/, run/ and tmp/; a test that must see a folder with nothing
    // else in it makes one.
    const std::string& Path() const { return root_; }
    std::string Home() const { return root_ + "home"; }
    std::string ConfigHome() const { return root_ + "cfg"; }
    std::string StateHome() const { return root_ + "state"; }
    std::string RuntimeFolder() const { return root_ + "run"; }

    // A new empty folder `name` in the folder (parents made as needed); its path with a
    // trailing '/'.
    std::string MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(root_ + name);
        return root_ + name + "/";
    }
    // Writes `bytes` to `name` in the folder (a path below it) and returns its full path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string file = root_ + name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // The bytes of a file ("" when it cannot be read).
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Sets (or with nullopt removes) an environment variable until the folder ends.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* before = std::getenv(name.c_str());
        saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        SetEnv(name, value);
    }

    // Removes `path` and everything below it without following links. File names are taken
    // as the bytes they are (Qt's own removal decodes them and misses a name that is not
    // UTF-8), and a folder a test left without permissions is opened up first.
    static void RemoveTree(const std::filesystem::path& path) {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (error || !fs::exists(status)) return;
        if (fs::is_directory(status)) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
            std::vector<fs::path> entries;
            for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
                entries.push_back(it->path());
            for (const fs::path& entry : entries)
                RemoveTree(entry);
        }
        fs::remove(path, error);
    }

private:
    static void SetEnv(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
        // Windows knows no empty variable: an empty value removes it, as nullopt does.
        _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
#endif
    }

    // A new folder under `base` with a name nobody else has; "" when none can be made.
    static std::string MakeUniqueFolder(const std::filesystem::path& base) {
#ifdef _WIN32
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path path =
                base / ("filter_cfg-test-" + std::to_string(random() % 1000000000u));
            std::error_code error;
            if (std::filesystem::create_directory(path, error)) return path.string();
            if (error) return {};
        }
        return {};
#else
        std::string pattern = (base / "filter_cfg-test-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
#endif
    }

    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
