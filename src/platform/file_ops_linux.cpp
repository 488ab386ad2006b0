#include "platform/file_ops.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

std::string FolderPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string ResolveLink(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return path;
    return buffer;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileRead ReadWholeFile(const std::string& path) {
    return ReadFileStart(path, SIZE_MAX);
}

FileRead ReadFileStart(const std::string& path, size_t maxBytes) {
    FileRead result;
    // O_NONBLOCK keeps a FIFO named as the document from stalling the window; regular files
    // ignore it, and anything but a regular file is refused below.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
        result.error = Reason(errno);
        return result;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        result.error = S_ISDIR(st.st_mode) ? Reason(EISDIR) : "Not a regular file";
        return result;
    }
    if (st.st_size > 0) result.bytes.reserve(std::min(static_cast<size_t>(st.st_size), maxBytes));
    char buffer[1 << 16];
    while (result.bytes.size() < maxBytes) {
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, maxBytes - result.bytes.size()));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = Reason(errno);
            close(fd);
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    result.status = FileRead::Status::Ok;
    return result;
}

FileWrite WriteFileAtomic(const std::string& pathIn, const std::string& bytes, bool followLink,
                          std::optional<unsigned> wantedMode) {
    FileWrite result;
    const std::string path = followLink ? ResolveLink(pathIn) : pathIn;
    // The rename below needs only the folder's permission; a file that may not be written, or
    // whose owner has no write permission on it (marked read-only: decided by the mode, since
    // root passes any access check), stays as it is.
    struct stat target {};
    if (stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
        ((target.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0)) {
        result.error = Reason(EACCES);
        return result;
    }
    const std::string folder = FolderPart(path);
    std::string tmpl = folder + "/.filter_cfg-XXXXXX";
    const int fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = Reason(errno);
        return result;
    }
    // Held until the file has its final name: the start-up clean-up of leftovers never takes
    // a file that is still being written. A fresh file of our own cannot be held by anyone.
    (void)flock(fd, LOCK_EX | LOCK_NB);
    struct stat st {};
    mode_t mode = 0644;
    if (wantedMode) {
        mode = static_cast<mode_t>(*wantedMode & 07777);
    } else if (stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    if (!WriteAll(fd, bytes)) err = errno;
    if (!err && fchmod(fd, mode) != 0) err = errno;
    if (!err && fsync(fd) != 0) err = errno;
    if (!err && rename(tmpl.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        unlink(tmpl.c_str());
        close(fd);
        result.error = Reason(err);
        return result;
    }
    // The bytes reached the disk with the fsync above; closing cannot lose them any more.
    close(fd);
    // The folder is flushed too, so a save reported as done keeps its new name after a crash.
    // The new file is in place whatever this gives, so it cannot turn the save into a failure.
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)fsync(dir);
        close(dir);
    }
    result.ok = true;
    return result;
}

FileWrite CopyFileAtomic(const std::string& from, const std::string& to, bool followLink) {
    const FileRead source = ReadWholeFile(from);
    if (source.status != FileRead::Status::Ok) return FileWrite{false, source.error};
    return WriteFileAtomic(to, source.bytes, followLink, PermissionBits(from));
}

std::optional<unsigned> PermissionBits(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<unsigned>(st.st_mode & 07777);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const std::string& path, std::string* error, unsigned mode) {
    if (mkdir(path.c_str(), static_cast<mode_t>(mode & 0777)) == 0) return true;
    const int err = errno;
    if (FolderExists(path)) return true;
    if (error) *error = Reason(err);
    return false;
}

bool RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return rename(from.c_str(), to.c_str()) == 0;
}

bool IsAtomicWriteTemporaryName(const std::string& name) {
    // The name mkostemp makes of ".filter_cfg-XXXXXX": six letters or digits.
    static const std::string prefix = ".filter_cfg-";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsAtomicWriteTemporaryName(name)) continue;
        const int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // The lock is held over the removal, so a writer cannot take the file in between.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && unlinkat(dirfd(dir), name.c_str(), 0) == 0)
            ++removed;
        close(fd);
    }
    closedir(dir);
    return removed;
}
