// SPDX-License-Identifier: MIT
// A fresh private folder under the test temporary folder, removed with everything in it when
// the test ends; each test works on its own files only.
#pragma once

#include "../os_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class ScratchFolder {
public:
    ScratchFolder() {
        path_ = os_test::MakeScratchFolder(testing::TempDir(), "support_");
        if (path_.empty()) ADD_FAILURE() << "cannot create a scratch folder under " << testing::TempDir();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a trailing '/'.
    std::string Path() const { return path_ + "/"; }
    // Writes `bytes` to a file of the folder and returns its full path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string file = Path() + name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::string path_;
};
