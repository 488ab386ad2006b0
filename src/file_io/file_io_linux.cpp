// SPDX-License-Identifier: MIT
// Files on Linux: plain POSIX descriptors, a read lease with a private mapping for a mapped read,
// and replacement through a flock-held temporary file beside the target.
#include "file_io/file_changes.h"
#include "file_io/file_io.h"
#include "file_io/mode_word_open.h"
#include "file_io/stat_stamp_linux.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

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

// Flushes a folder, so the names a write gave in it survive a crash of the system. A file is in
// place whatever this gives, so it never turns a write into a failure.
void FlushFolder(const std::string& folder) {
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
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

// Opens a regular file for reading and gives its size; never blocks on a FIFO or device.
FileRead::Status OpenForReading(const std::string& path, int& fd, std::size_t& size, std::string* error) {
    // O_NONBLOCK keeps a FIFO from stalling the open; regular files ignore it.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = Reason(errno);
        return errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = S_ISDIR(st.st_mode) ? Reason(EISDIR) : "Not a regular file";
        return FileRead::Status::Failed;
    }
    size = static_cast<std::size_t>(st.st_size);
    return FileRead::Status::Ok;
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

// A fresh name beside the target (".filter_cfg-" and six letters or digits), held with an
// exclusive flock until the file has its final name: the clean-up of leftovers never takes a
// file that is still being written. O_EXCL makes a clash with any existing file fail rather than
// reuse it, and the loop then tries another name. `mode` goes through the umask, as for any new
// file.
std::optional<std::pair<std::string, int>> CreateTemporaryBeside(const std::string& target, mode_t mode,
                                                                 int& err) {
    static constexpr std::string_view kLetters =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static std::atomic<std::uint64_t> counter{0};
    const std::string folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<std::uint64_t>(::getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ULL);
        std::string name = folder + "/.filter_cfg-";
        for (int i = 0; i < 6; ++i) {
            name += kLetters[seed % kLetters.size()];
            seed /= kLetters.size();
        }
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return std::make_pair(std::move(name), fd);
        }
        if (errno != EEXIST) break;
    }
    err = errno;
    return std::nullopt;
}

// The flush of the file last written behind: at most one is under way, as every write waits
// for it first.
struct BehindFlush {
    std::mutex mutex;
    std::thread thread;
    // The file whose flush failed, until it is written on disk again; what rebuilds it stays.
    std::string failed;
};

// Never destroyed, so a write from another object's destructor at the program's end still finds
// it; the flush under way is waited for when the program ends.
BehindFlush& Behind() {
    static BehindFlush* const flush = [] {
        std::atexit([] { WaitForWritesBehind(); });
        return new BehindFlush;
    }();
    return *flush;
}

// A record that holds more bytes of its own than this is not worth writing: the file is then
// flushed as it is written.
constexpr std::size_t kMostRecordBytes = std::size_t(1) << 20;

// Files opened with a delete-on-close bit, unlinked by CloseFileHandle.
std::mutex& DeleteOnCloseMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<int, std::string>& DeleteOnClose() {
    static std::map<int, std::string> files;
    return files;
}

// Open flags for a mode word, or nothing for a word that names no creation rule.
struct OpenPlan {
    int flags = 0;
    mode_t permissions = 0666;
    bool deleteOnClose = false;
    int advice = POSIX_FADV_NORMAL;
};

bool PlanOpen(uint16_t mode, OpenPlan& plan) {
    plan.flags = O_CLOEXEC | O_NONBLOCK;
    if (mode & 0x0004) {
        // A private temporary file: created new, removed again when closed.
        plan.flags |= O_RDONLY | O_CREAT | O_EXCL;
        plan.permissions = 0600;
        plan.deleteOnClose = true;
        return true;
    }
    const bool read = mode & 0x0001;
    const bool ruleA = mode & 0x0008;
    const bool ruleB = mode & 0x0010;
    const bool write = (mode & 0x0002) || ruleB;
    if (read && write)
        plan.flags |= O_RDWR;
    else if (write)
        plan.flags |= O_WRONLY;
    else if (read)
        plan.flags |= O_RDONLY;
    else
        plan.flags |= O_PATH; // no access asked: the handle only proves that the file is there

    if (!(mode & 0x0020)) {
        if (!write && ruleA) return false; // no creation rule matches this word
        if (write && !ruleA && !ruleB)
            plan.flags |= O_CREAT;
        else if (write && ruleA && !ruleB)
            plan.flags |= O_CREAT | O_EXCL;
        else if (write && !ruleA && ruleB)
            plan.flags |= O_CREAT | O_TRUNC;
        else if (write && ruleA && ruleB)
            plan.flags |= O_TRUNC;
    }
    plan.deleteOnClose = mode & 0x0800;
    if (mode & 0x0400)
        plan.advice = POSIX_FADV_SEQUENTIAL;
    else if (mode & 0x0200)
        plan.advice = POSIX_FADV_RANDOM;
    return true;
}

} // namespace

FileRead::FileRead(FileRead&& other) noexcept
    : status(other.status), bytes(std::move(other.bytes)), error(std::move(other.error)),
      buffer_(std::move(other.buffer_)), data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)), lease_(std::exchange(other.lease_, -1)),
      stamp_(std::exchange(other.stamp_, {})) {}

FileRead& FileRead::operator=(FileRead&& other) noexcept {
    if (this != &other) {
        Release();
        status = other.status;
        bytes = std::move(other.bytes);
        error = std::move(other.error);
        buffer_ = std::move(other.buffer_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        lease_ = std::exchange(other.lease_, -1);
        stamp_ = std::exchange(other.stamp_, {});
    }
    return *this;
}

FileRead::~FileRead() {
    Release();
}

bool FileRead::LeaseHeld() const {
    // A lease being broken already reports the type it is broken to.
    return lease_ != -1 && ::fcntl(lease_, F_GETLEASE) == F_RDLCK;
}

void FileRead::Release() {
    if (lease_ != -1) {
        ::munmap(const_cast<char*>(data_), size_);
        ::fcntl(lease_, F_SETLEASE, F_UNLCK);
        ::close(lease_);
        lease_ = -1;
    }
    buffer_.reset();
    data_ = nullptr;
    size_ = 0;
    bytes = std::string();
    stamp_ = {};
}

FileRead ReadWholeFile(const std::string& path, const ReadOptions& options) {
    FileRead result;
    int raw = -1;
    std::size_t size = 0;
    result.status = OpenForReading(path, raw, size, &result.error);
    Fd fd(raw);
    if (result.status != FileRead::Status::Ok) return result;
    size = std::min(size, options.maxBytes);

    if (options.into == ReadInto::Mapped && size > 0) {
        // A break of the lease is signalled with SIGURG, which is ignored unless handled: the
        // holder learns of it by giving the lease back, which it does as soon as its scan ends.
        if (::fcntl(fd.get(), F_SETSIG, SIGURG) == 0 && ::fcntl(fd.get(), F_SETLEASE, F_RDLCK) == 0) {
            // The size is taken again under the lease: the file may have changed since it was opened.
            struct stat st;
            void* map = MAP_FAILED;
            std::size_t mapped = 0;
            if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) {
                mapped = std::min(static_cast<std::size_t>(st.st_size), options.maxBytes);
                // Mapped whole at once: nearly every holder goes through most of the bytes, and
                // one pass of the system over them costs far less than a fault every few pages.
                // At 100,000 groups (32 MB, 2-core machine, bench_window, runs alternated with
                // the build without it): Delete Group 46-54 ms against 75-81 ms, Set it! 51-55
                // ms against 52-72 ms, a list click 11-12 ms against 12-14 ms. Mapping 32 MB at
                // once takes about 2 ms, which a holder that may read nothing is spared.
                const int flags = MAP_PRIVATE | (options.mapAtOnce ? MAP_POPULATE : 0);
                map = ::mmap(nullptr, mapped, PROT_READ, flags, fd.get(), 0);
            }
            if (map != MAP_FAILED) {
                result.data_ = static_cast<const char*>(map);
                result.size_ = mapped;
                result.lease_ = fd.Release();
                if (mapped == static_cast<std::size_t>(st.st_size)) result.stamp_ = StampFromStat(st);
                result.error.clear();
                return result;
            }
            ::fcntl(fd.get(), F_SETLEASE, F_UNLCK);
            if (::fstat(fd.get(), &st) == 0)
                size = std::min(static_cast<std::size_t>(st.st_size), options.maxBytes);
        }
    }

    if (options.into != ReadInto::Text) {
        // Read into a buffer left uninitialised: the read fills it, and a zero fill would cost as
        // much as a scan of the bytes. A file that grew since it was opened gives its first bytes.
        auto buffer = std::make_unique_for_overwrite<char[]>(size);
        const auto filled = ReadUpTo(fd.get(), buffer.get(), size);
        if (!filled) {
            result.status = FileRead::Status::Failed;
            result.error = Reason(errno);
            return result;
        }
        result.buffer_ = std::move(buffer);
        result.data_ = result.buffer_.get();
        result.size_ = *filled;
        result.error.clear();
        return result;
    }

    // A string cannot be sized without a zero fill, so it is reserved and filled by appends from
    // a small buffer that stays in the cache. A file that grew since it was opened gives its later
    // bytes too, up to the limit.
    std::string bytes;
    bytes.reserve(size);
    const std::size_t chunk = std::clamp<std::size_t>(size, 1, std::size_t(1) << 18);
    const auto buffer = std::make_unique_for_overwrite<char[]>(chunk);
    while (bytes.size() < options.maxBytes) {
        const ssize_t n = ::read(fd.get(), buffer.get(), std::min(chunk, options.maxBytes - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = FileRead::Status::Failed;
            result.error = Reason(errno);
            return result;
        }
        if (n == 0) break;
        bytes.append(buffer.get(), static_cast<std::size_t>(n));
    }
    result.bytes = std::move(bytes);
    result.error.clear();
    return result;
}

FileWrite WriteFileAtomic(const std::string& path, std::string_view bytes, const WritePolicy& policy) {
    return WritePiecesAtomic(path, {bytes}, policy);
}

bool WaitForWritesBehind() {
    BehindFlush& behind = Behind();
    const std::lock_guard lock(behind.mutex);
    if (behind.thread.joinable()) behind.thread.join();
    return behind.failed.empty();
}

FileWrite WritePiecesAtomic(const std::string& path, std::initializer_list<std::string_view> pieces,
                            const WritePolicy& policy, const FileRead* source) {
    // A file written behind is flushed before anything else is written. When that flush failed,
    // the next write behind is flushed before it counts as done: the file it writes then holds
    // every earlier write on disk.
    const bool earlierFlushed = WaitForWritesBehind();
    CountFileChange({path});
    Flush flush = policy.flush == Flush::Behind && !earlierFlushed ? Flush::ToDisk : policy.flush;
    FileWrite result;
    std::string target = path;
    if (policy.links == Links::Follow) {
        const auto resolved = ResolveLinks(path);
        if (!resolved) {
            result.error = Reason(ELOOP);
            return result;
        }
        target = *resolved;
    }
    // Examined through any link: a link that is replaced still stands for the file it named.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        result.error = Reason(errno);
        return result;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        result.error = S_ISDIR(existing.st_mode) ? Reason(EISDIR) : "Not a regular file";
        return result;
    }
    // A file whose owner may not write it has been made read-only: the write fails, even where
    // the folder would let the rename replace it (and for root, whom access() never refuses).
    if (exists && ((existing.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        result.error = Reason(EACCES);
        return result;
    }

    // A write behind refers to the file it replaces, which the caller's mapping must be: the same
    // regular file, not a link, now at the target's name.
    std::string record;
    if (flush == Flush::Behind) {
        struct stat own {};
        struct stat mapped {};
        const bool same = exists && source && source->lease_ >= 0 && ::fstat(source->lease_, &mapped) == 0 &&
                          ::lstat(target.c_str(), &own) == 0 && S_ISREG(own.st_mode) &&
                          own.st_dev == mapped.st_dev && own.st_ino == mapped.st_ino &&
                          static_cast<std::size_t>(own.st_size) == source->View().size();
        if (same) record = PiecesRecord(pieces, source->View());
        if (!same || record.size() > kMostRecordBytes) flush = Flush::ToDisk;
    }

    // The bits are set once the bytes are in; until then only the writer may open the file.
    const bool setMode = exists || policy.mode;
    const mode_t mode = policy.mode ? static_cast<mode_t>(*policy.mode & 07777) : existing.st_mode & 07777;
    int err = 0;
    auto temporary = CreateTemporaryBeside(target, setMode ? 0600 : 0666, err);
    if (!temporary) {
        result.error = Reason(err);
        return result;
    }
    const std::string& tempName = temporary->first;
    Fd fd(temporary->second);

    // The blocks are reserved at once: a large file is then written without reserving them page
    // by page, and a disk without room for it fails the write before a byte is written. A file
    // system without the call writes as it would without it.
    std::size_t total = 0;
    for (const std::string_view piece : pieces)
        total += piece.size();
    if (total > 0 && ::fallocate(fd.get(), 0, 0, static_cast<off_t>(total)) != 0 && errno == ENOSPC)
        err = errno;
    for (const std::string_view piece : pieces)
        if (!err && !WriteAll(fd.get(), piece)) err = errno;
    // Root may hand the file back to its owner; others keep their own ownership.
    if (!err && exists && ::geteuid() == 0) (void)!::fchown(fd.get(), existing.st_uid, existing.st_gid);
    // fchown may clear set-id bits; the mode is set again after it.
    if (!err && setMode && ::fchmod(fd.get(), mode) != 0) err = errno;
    // Behind: the file it replaces is kept under a second name, and the record of the pieces
    // written beside it, both flushed with the folder, before the new file takes the name.
    const WriteBehindPaths left = WriteBehindPathsOf(target);
    if (!err && flush == Flush::Behind) {
        ::unlink(left.replaced.c_str());
        if (::link(target.c_str(), left.replaced.c_str()) != 0 ||
            !WriteFileAtomic(left.record, record, WritePolicy(Flush::ToDisk, Links::Replace, 0600u)).ok) {
            ::unlink(left.replaced.c_str());
            ::unlink(left.record.c_str());
            flush = Flush::ToDisk;
        }
    }
    if (!err && flush == Flush::ToDisk && ::fsync(fd.get()) != 0) err = errno;
    // A second descriptor of the same open file keeps the writer's lock over the rename while
    // the first one is closed here, where a failed close can still fail the write.
    const int lockHolder = err ? -1 : ::dup(fd.get());
    const Fd holdLock(lockHolder);
    if (!err && lockHolder < 0) err = errno;
    if (!err && !fd.Close()) err = errno;
    // The rename is atomic: a reader (the viewer plugin under test among them) sees the old file
    // or the new one, never a part. Without a flush before it (None, Behind), an existing file is
    // swapped with the new one and then removed under the temporary name: a rename over it would
    // make some file systems (ext4) write the new file out at once, which costs more than the
    // whole store. Where swapping is not supported, or the target went away meanwhile, a plain
    // rename replaces it.
    bool swapped = false;
    if (!err && exists && flush != Flush::ToDisk &&
        ::renameat2(AT_FDCWD, tempName.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // The temporary name now holds the replaced file; should its removal fail, the target
        // is replaced all the same.
        ::unlink(tempName.c_str());
        swapped = true;
    }
    if (!err && !swapped && ::rename(tempName.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tempName.c_str());
        if (flush == Flush::Behind) {
            ::unlink(left.replaced.c_str());
            ::unlink(left.record.c_str());
        }
        result.error = Reason(err);
        return result;
    }
    if (flush == Flush::Behind) {
        // The new file is in place; its flush, and the folder's, follow on a thread, which then
        // removes what would have rebuilt it. Should the flush fail, both stay for the next run.
        // The thread holds the file open for reading only: a file open for writing could be
        // leased to no reader (the next store's mapping among them) until it is flushed.
        int flushed = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        struct stat written {};
        struct stat opened {};
        if (flushed >= 0 && (::fstat(holdLock.get(), &written) != 0 || ::fstat(flushed, &opened) != 0 ||
                             written.st_dev != opened.st_dev || written.st_ino != opened.st_ino)) {
            ::close(flushed);
            flushed = -1;
        }
        BehindFlush& behind = Behind();
        const std::lock_guard lock(behind.mutex);
        behind.thread = std::thread([&behind, flushed, target, folder = FolderOf(target), left] {
            const bool ok = flushed >= 0 && ::fsync(flushed) == 0;
            if (flushed >= 0) ::close(flushed);
            FlushFolder(folder);
            if (ok) {
                ::unlink(left.record.c_str());
                ::unlink(left.replaced.c_str());
            }
            if (!ok) behind.failed = target;
        });
        result.ok = true;
        return result;
    }
    // What a write behind left to rebuild an earlier content of this file (its flush failed, or
    // a run ended before it) must never be taken for this content; it goes once this content is
    // where it will stay.
    const auto forgetLeftovers = [&] {
        ::unlink(left.replaced.c_str());
        ::unlink(left.record.c_str());
        BehindFlush& behind = Behind();
        const std::lock_guard lock(behind.mutex);
        if (flush == Flush::ToDisk && behind.failed == target) behind.failed.clear();
    };
    if (swapped) {
        forgetLeftovers();
        result.ok = true;
        return result;
    }
    // The folder is flushed too, so a save reported as done keeps its new name after a crash.
    // The new file is in place whatever this gives, so it cannot turn the save into a failure.
    if (flush == Flush::ToDisk) FlushFolder(FolderOf(target));
    forgetLeftovers();
    result.ok = true;
    return result;
}

FileWrite FlushFile(const std::string& path) {
    WaitForWritesBehind();
    FileWrite result;
    // Opened without following a link: only a file a write put at this very name is flushed.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    int err = fd.get() < 0 ? errno : 0;
    struct stat st {};
    if (!err && ::fstat(fd.get(), &st) != 0) err = errno;
    if (!err && !S_ISREG(st.st_mode)) err = EINVAL;
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    if (err) {
        result.error = Reason(err);
        return result;
    }
    FlushFolder(FolderOf(path));
    result.ok = true;
    return result;
}

FileWrite CopyFileAtomic(const std::string& from, const std::string& to, WritePolicy policy) {
    const FileRead source = ReadWholeFile(from);
    if (source.status != FileRead::Status::Ok)
        return FileWrite{false, source.error.empty() ? Reason(ENOENT) : source.error};
    if (!policy.mode) policy.mode = PermissionBits(from);
    return WriteFileAtomic(to, source.bytes, policy);
}

bool IsTemporaryName(std::string_view name) {
    // The name mkostemp makes of ".filter_cfg-XXXXXX": six letters or digits.
    constexpr std::string_view prefix = ".filter_cfg-";
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name)) continue;
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // The lock is held over the removal, so a writer cannot take the file in between.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

std::optional<std::string> ResolveFolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string name = path.substr(slash + 1);
    // A path that ends in a folder's own name ("", "." or "..") is resolved whole.
    const bool wholeFolder = name.empty() || name == "." || name == "..";
    const std::string folder = wholeFolder ? path : slash == 0 ? std::string("/") : path.substr(0, slash);
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) return std::nullopt;
    std::string result = resolved;
    if (wholeFolder) return result;
    if (!result.ends_with('/')) result += '/';
    return result + name;
}

std::optional<unsigned> PermissionBits(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<unsigned>(st.st_mode & 07777);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const std::string& path, std::string* error, unsigned mode) {
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode & 0777)) == 0) return true;
    const int err = errno;
    if (FolderExists(path)) return true;
    if (error) *error = Reason(err);
    return false;
}

bool SetPermissionBits(const std::string& path, unsigned mode) {
    // O_NOFOLLOW: a link in the file's place is refused rather than followed.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return fd.get() >= 0 && ::fchmod(fd.get(), static_cast<mode_t>(mode & 07777)) == 0;
}

bool RemoveFile(const std::string& path) {
    WaitForWritesBehind();
    CountFileChange({path});
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    WaitForWritesBehind();
    CountFileChange({from, to});
    return ::rename(from.c_str(), to.c_str()) == 0;
}

int OpenFileMode(const std::string& path, uint16_t mode) {
    OpenPlan plan;
    if (path.empty() || !PlanOpen(mode, plan)) return -1;
    int handle = open(path.c_str(), plan.flags, plan.permissions);
    if (handle == -1) return -1;
    struct stat info;
    if (fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(handle);
        return -1;
    }
    if (handle == 0) {
        // 0 reads as "already closed" to CloseFileHandle; move the file to a higher number.
        const int moved = fcntl(handle, F_DUPFD_CLOEXEC, 3);
        close(handle);
        if (moved == -1) return -1;
        handle = moved;
    }
    if (!(plan.flags & O_PATH)) {
        // Non-blocking was only for the open itself; reads and writes block as usual.
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
        posix_fadvise(handle, 0, 0, plan.advice);
    }
    if (plan.deleteOnClose) {
        std::lock_guard lock(DeleteOnCloseMutex());
        DeleteOnClose()[handle] = path;
    }
    return handle;
}

bool CloseFileHandle(int& handle) {
    if (handle == -1 || handle == 0) return false;
    std::string unlinkPath;
    {
        std::lock_guard lock(DeleteOnCloseMutex());
        auto& files = DeleteOnClose();
        if (auto found = files.find(handle); found != files.end()) {
            unlinkPath = std::move(found->second);
            files.erase(found);
        }
    }
    const bool closed = close(handle) == 0;
    if (!unlinkPath.empty()) unlink(unlinkPath.c_str());
    handle = 0;
    return closed;
}

std::string ExecutableFile() {
    std::vector<char> buffer(4096);
    while (true) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}
