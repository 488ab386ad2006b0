#include "support/ini_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ini {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Hands the descriptor over without closing it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a write through `path` reaches: symbolic links are followed hop by hop (a dangling
// link leads to the file it names, which the write then creates). Nothing on a link loop.
std::optional<std::string> ResolveLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A fresh name beside the target; O_EXCL makes a clash with any existing file fail rather than
// reuse it, and the loop then tries another name.
std::optional<std::pair<std::string, int>> CreateTemporaryBeside(const std::string& target, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::string name = folder + "/." + base + ".tmp" + std::to_string(::getpid()) + "_" +
                                 std::to_string(counter++) + "_" + std::to_string(tick % 1000000);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            // Held until the file has its final name (see IsTemporaryName).
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return std::make_pair(name, fd);
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

namespace {

// Opens a regular file for reading and gives its size; never blocks on a FIFO or device.
ReadStatus OpenForReading(const std::string& path, int& fd, std::size_t& size) {
    // O_NONBLOCK keeps a FIFO from stalling the open; regular files ignore it.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadStatus::Unreadable;
    size = static_cast<std::size_t>(st.st_size);
    return ReadStatus::Ok;
}

// Reads up to `size` bytes; fewer when the file shrank meanwhile. Nothing on a read error.
std::optional<std::size_t> ReadUpTo(int fd, char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t n = ::read(fd, buffer + filled, size - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    return filled;
}

// The bytes of an open file of `size` bytes, read into a buffer left uninitialised: the read
// fills it, and a zero fill would cost as much as a scan of the bytes.
RawFile ReadOpenFile(int fd, std::size_t size) {
    RawFile result;
    result.data = std::make_unique_for_overwrite<char[]>(size);
    const auto filled = ReadUpTo(fd, result.data.get(), size);
    if (!filled) {
        result.status = ReadStatus::Unreadable;
        result.data.reset();
        return result;
    }
    result.status = ReadStatus::Ok;
    result.size = *filled;
    return result;
}

} // namespace

FileBytes ReadWholeFile(const std::string& path) {
    FileBytes result;
    int raw = -1;
    std::size_t size = 0;
    result.status = OpenForReading(path, raw, size);
    Fd fd(raw);
    if (result.status != ReadStatus::Ok) return result;
    std::string bytes(size, '\0');
    const auto filled = ReadUpTo(fd.get(), bytes.data(), size);
    if (!filled) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    bytes.resize(*filled);
    result.bytes = std::move(bytes);
    return result;
}

RawFile ReadRawFile(const std::string& path) {
    RawFile result;
    int raw = -1;
    std::size_t size = 0;
    result.status = OpenForReading(path, raw, size);
    Fd fd(raw);
    if (result.status != ReadStatus::Ok) return result;
    return ReadOpenFile(fd.get(), size);
}

ScannedFile::ScannedFile(const std::string& path) {
    int raw = -1;
    std::size_t size = 0;
    read_.status = OpenForReading(path, raw, size);
    Fd fd(raw);
    if (read_.status != ReadStatus::Ok) return;
    // A break of the lease is signalled with SIGURG, which is ignored unless handled: the
    // holder learns of it by giving the lease back, which it does as soon as its scan ends.
    struct stat st;
    if (size > 0 && ::fcntl(fd.get(), F_SETSIG, SIGURG) == 0 && ::fcntl(fd.get(), F_SETLEASE, F_RDLCK) == 0) {
        // The size is taken again under the lease: the file may have changed since it was opened.
        void* map = MAP_FAILED;
        if (::fstat(fd.get(), &st) == 0 && st.st_size > 0)
            map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd.get(), 0);
        if (map != MAP_FAILED) {
            mapped_ = static_cast<const char*>(map);
            size_ = static_cast<std::size_t>(st.st_size);
            fd_ = fd.Release();
            return;
        }
        ::fcntl(fd.get(), F_SETLEASE, F_UNLCK);
        if (::fstat(fd.get(), &st) == 0) size = static_cast<std::size_t>(st.st_size);
    }
    read_ = ReadOpenFile(fd.get(), size);
}

ScannedFile::~ScannedFile() {
    Release();
}

void ScannedFile::Release() {
    if (mapped_) {
        ::munmap(const_cast<char*>(mapped_), size_);
        mapped_ = nullptr;
        size_ = 0;
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
        ::close(fd_);
        fd_ = -1;
    }
    read_.data.reset();
    read_.size = 0;
}

bool IsTemporaryName(std::string_view name) {
    // "." + base + ".tmp" + pid + "_" + counter + "_" + tick, as CreateTemporaryBeside names it.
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

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFileAtomically(path, {bytes});
}

bool ReplaceFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces) {
    const auto resolved = ResolveLinks(path);
    if (!resolved) return false;
    const std::string& target = *resolved;

    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return false;
    if (!exists && errno != ENOENT) return false;
    // A file whose owner may not write it has been made read-only: the write fails, as a profile
    // write into a read-only file does, even where the folder would let the rename replace it
    // (and for root, whom access() never refuses).
    if (exists && (existing.st_mode & S_IWUSR) == 0) return false;

    auto temporary = CreateTemporaryBeside(target, exists ? 0600 : 0666);
    if (!temporary) return false;
    const std::string& tempName = temporary->first;
    Fd fd(temporary->second);

    bool ok = true;
    for (const std::string_view piece : pieces)
        ok = ok && WriteAll(fd.get(), piece);
    if (ok && exists) {
        // Root may hand the file back to its owner; others keep their own ownership.
        if (::geteuid() == 0) (void)!::fchown(fd.get(), existing.st_uid, existing.st_gid);
        ok = ::fchmod(fd.get(), existing.st_mode & 07777) == 0;
    }
    // A second descriptor of the same open file keeps the writer's lock over the rename while
    // the first one is closed here, where a failed close can still fail the write.
    const int lockHolder = ::dup(fd.get());
    const Fd holdLock(lockHolder);
    ok = lockHolder >= 0 && fd.Close() && ok;
    // The rename is atomic: a reader (the viewer plugin under test among them) sees the old file
    // or the new one, never a part. The files this layer writes are the working copy, which holds
    // the edits until a save and is offered back after a crash, and the tool's own settings;
    // neither is worth a flush to disk on every group switch. The document itself is saved with
    // flushes by its own writer. An existing file is swapped with the new one and then removed
    // under the temporary name: a rename over it would make some file systems (ext4) write the
    // new file out at once, which costs more than the whole save; the swap is just as atomic for
    // a reader. Where swapping is not supported, or the target went away meanwhile, a plain
    // rename does the replacement.
    if (ok && exists &&
        ::renameat2(AT_FDCWD, tempName.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // The temporary name now holds the replaced file; should its removal fail, the target
        // is replaced all the same.
        ::unlink(tempName.c_str());
        return true;
    }
    ok = ok && ::rename(tempName.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        return false;
    }
    return true;
}

} // namespace ini
