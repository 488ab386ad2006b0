// SPDX-License-Identifier: MIT
// The count of this process's changes of files, per path, the same on every system.
#include "file_io/file_changes.h"
#include "file_io/file_io.h"

#include <map>
#include <mutex>

namespace {

// The mutex guards byPath. The transparent std::less<> lets find take a string_view without
// building a string.
struct Counts {
    std::mutex mutex;
    std::map<std::string, std::uint64_t, std::less<>> byPath;
};

// A function-local static, created once on first use; C++ makes that first initialisation
// thread-safe.
Counts& TheCounts() {
    static Counts counts;
    return counts;
}

} // namespace

void CountFileChange(std::initializer_list<std::string_view> paths) {
    Counts& counts = TheCounts();
    const std::lock_guard lock(counts.mutex);
    // Each listed path counts once per occurrence, so a rename from a path to itself adds 2.
    for (const std::string_view path : paths) {
        const auto at = counts.byPath.find(path);
        if (at != counts.byPath.end())
            ++at->second;
        else
            counts.byPath.emplace(path, 1);
    }
}

// A path never counted gives 0. Keys are the exact spellings, so "a" and "./a" are counted apart.
std::uint64_t FileChangesSoFar(const std::string& path) {
    Counts& counts = TheCounts();
    const std::lock_guard lock(counts.mutex);
    const auto at = counts.byPath.find(path);
    return at == counts.byPath.end() ? 0 : at->second;
}
