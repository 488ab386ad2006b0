// SPDX-License-Identifier: MIT
// A private temporary folder per test and whole-file helpers for the working copy.
#pragma once

#include "../os_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "common/test_folder.h"
#include "config/group_data.h"
#include "config/groups.h"

// Readable failure output for the data structs.
inline void PrintTo(const GroupEntry& e, std::ostream* os) {
    *os << "{" << e.Name << ", " << e.IconName << "}";
}
inline void PrintTo(const FormatLineRow& r, std::ostream* os) {
    *os << "{" << r.Def << "|" << r.Format << "|" << r.App << "|" << r.Params << "|" << r.Desc << "|"
        << r.DefThumb << "}";
}

// Where two texts first differ, with a little context from each: readable failures on big files.
inline std::string Difference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size()) return "";
    const size_t from = i > 60 ? i - 60 : 0;
    return "at byte " + std::to_string(i) + ":\n  " + a.substr(from, 120) + "\nvs\n  " + b.substr(from, 120);
}

class WorkingCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder that holds the working copy alone, so a file left beside it shows.
        dir_ = folder_.MakeFolder("work");
        path_ = (dir_ / "listfilter.ini").string();
    }

    void Put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(FC_FIXTURES_DIR) + "/config/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Sample() {
        std::ifstream in(std::string(FC_EXAMPLES_DIR) + "/listfilter.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TestFolder folder_;
    std::filesystem::path dir_;
    std::string path_;
};
