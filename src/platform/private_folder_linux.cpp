// SPDX-License-Identifier: MIT
#include "platform/private_folder.h"

#include "file_io/file_io.h"
#include "platform/settings_location.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string RuntimeFolderPath() {
    // A runtime folder that is named but missing (a broken session) is passed over, and so is
    // one named by a relative path.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
        return WithoutTrailingSlash(runtime) + "/filter_cfg";
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = (tmp && tmp[0] == '/') ? WithoutTrailingSlash(tmp) : std::string("/tmp");
    return (base == "/" ? std::string() : base) + "/filter_cfg-" +
           std::to_string(static_cast<unsigned long>(getuid()));
}

std::string StateFolderPath() {
    const std::string base = XdgBaseFolder("XDG_STATE_HOME", ".local/state");
    return (base == "/" ? std::string() : base) + "/filter_cfg";
}

PrivateFolder PrepareRuntimeFolder() {
    return PreparePrivateFolderAt(RuntimeFolderPath());
}

PrivateFolder PrepareStateFolder() {
    const std::string folder = StateFolderPath();
    // A new account may have no ~/.local/state yet. Whatever cannot be made here is reported
    // by the check of the folder itself.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    return PreparePrivateFolderAt(folder);
}

PrivateFolder PreparePrivateFolderAt(const std::string& folderIn) {
    const std::string folder = WithoutTrailingSlash(folderIn);
    PrivateFolder result;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        result.error = "Cannot create the folder " + folder + ": " + std::strerror(errno);
        return result;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        result.error = "Cannot use the folder " + folder + ": " + std::strerror(errno);
        return result;
    }
    if (S_ISLNK(st.st_mode)) {
        result.error = "The folder " + folder + " is a symbolic link; refusing to use it.";
        return result;
    }
    if (!S_ISDIR(st.st_mode)) {
        result.error = folder + " is not a folder; refusing to use it.";
        return result;
    }
    if (st.st_uid != getuid()) {
        result.error = "The folder " + folder + " belongs to another user; refusing to use it.";
        return result;
    }
    // An existing folder of ours with looser rights is tightened rather than refused.
    if ((st.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0) {
        result.error = "Cannot make the folder " + folder + " private: " + std::strerror(errno);
        return result;
    }
    result.path = folder + "/";
    return result;
}

namespace {

// The name an earlier writer of the working copy gave its temporary files: "." + the target's
// name + ".tmp" and three numbers joined by '_'. Such a file can only be a leftover now.
bool IsEarlierTemporaryName(std::string_view name) {
    const std::size_t tmp = name.rfind(".tmp");
    if (name.size() < 2 || name[0] != '.' || tmp == std::string_view::npos || tmp == 0) return false;
    std::string_view rest = name.substr(tmp + 4);
    for (int number = 0; number < 3; ++number) {
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        if (digits == 0) return false;
        rest.remove_prefix(digits);
        if (number < 2) {
            if (rest.empty() || rest[0] != '_') return false;
            rest.remove_prefix(1);
        }
    }
    return rest.empty();
}

} // namespace

int RemovePrivateTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name) && !IsEarlierTemporaryName(name)) continue;
        struct stat st {};
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            unlinkat(dirfd(dir), name.c_str(), 0) == 0)
            ++removed;
    }
    closedir(dir);
    return removed;
}
