// SPDX-License-Identifier: MIT
// The one unit that touches files: whole-file reads (bytes, or the system's reason; anything but
// a regular file refused without blocking) and atomic replacement from pieces with a flush
// choice and a link policy. Standard C++ plus the system's file calls; no Qt, below `support`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct FileRead {
    // Missing: no such file. Failed: it exists but is not a regular file or cannot be read.
    enum class Status { Ok, Missing, Failed } status = Status::Failed;
    std::string bytes; // empty unless Ok
    std::string error; // the system's reason unless Ok
};

// The file's bytes as they are on disk now. Never blocks on a FIFO or device.
FileRead ReadWholeFile(const std::string& path);
// The first `maxBytes` bytes of a regular file (all of a shorter one).
FileRead ReadFileStart(const std::string& path, size_t maxBytes);

// The same bytes in a plain buffer left uninitialised before the read, for a caller that only
// scans them.
struct RawFile {
    FileRead::Status status = FileRead::Status::Missing;
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};
RawFile ReadRawFile(const std::string& path);

// The same bytes for a caller that scans them and keeps nothing that points into them once it
// calls Release(). A regular file is mapped rather than copied when it can be leased for reading:
// while the lease is held no other program can open the file for writing or cut it short (the
// opener waits until the lease is given back), so the mapped bytes stay in place and are the
// file's. Where no lease can be had the bytes are read into a buffer as ReadRawFile reads them.
// The holder must not open the file for writing itself before Release(): that open would wait
// for the lease like any other writer's.
class ScannedFile {
public:
    explicit ScannedFile(const std::string& path);
    ~ScannedFile();
    ScannedFile(const ScannedFile&) = delete;
    ScannedFile& operator=(const ScannedFile&) = delete;

    FileRead::Status Status() const { return read_.status; }
    std::string_view View() const { return mapped_ ? std::string_view(mapped_, size_) : read_.View(); }
    bool Mapped() const { return mapped_ != nullptr; }
    // Unmaps the file and gives the lease back (or frees the buffer); View() is empty afterwards.
    void Release();

private:
    RawFile read_;
    const char* mapped_ = nullptr;
    std::size_t size_ = 0;
    int fd_ = -1; // holds the lease while the file is mapped
};

// ToDisk: the new file and then its folder are flushed before the write counts as done, so it
// survives a crash of the system (the document). None: no flush, and an existing file is swapped
// with the new one, which is as atomic for a reader and much cheaper on file systems that write
// a file renamed over another out at once (the working copy and the tool's settings: rebuilt or
// cheap to lose).
enum class Flush { None, ToDisk };
// Follow: a symbolic link is followed hop by hop and the file it leads to is replaced (a dangling
// link leads to the file it names, which the write creates; a loop fails). Replace: the link
// itself is replaced by the new file, so nothing is ever written through it.
enum class Links { Follow, Replace };

struct WritePolicy {
    constexpr WritePolicy() = default;
    constexpr WritePolicy(Flush flushChoice, Links linkChoice, std::optional<unsigned> bits = std::nullopt)
        : flush(flushChoice), links(linkChoice), mode(bits) {}

    Flush flush = Flush::None;
    Links links = Links::Replace;
    // The permission bits of the new file; by default those of the existing target, or 0666
    // less the umask for a new one.
    std::optional<unsigned> mode;
};

struct FileWrite {
    bool ok = false;
    std::string error; // the system's reason when not ok
};

// Replaces the file with `bytes`: a temporary file in the same folder is written and renamed over
// the target, so a reader sees the old file or the new one, never a part. An existing target
// keeps its permission bits (and its owner where allowed). A target that is not a regular file,
// that may not be written, or whose owner write bit is clear (read-only, whoever runs the write:
// root too) is refused. On failure the target is exactly as it was and no temporary file stays.
FileWrite WriteFileAtomic(const std::string& path, std::string_view bytes, const WritePolicy& policy);
// The same with the new content given as consecutive pieces, so a caller that changes one part of
// a large file writes it without first joining the parts into one buffer.
FileWrite WritePiecesAtomic(const std::string& path, std::initializer_list<std::string_view> pieces,
                            const WritePolicy& policy);
// Copies `from` to `to` atomically; a missing or unreadable source is a failure. The copy gets
// the source's permission bits (unless the policy names others), so a private file never gets a
// readable copy.
FileWrite CopyFileAtomic(const std::string& from, const std::string& to, WritePolicy policy);

// True for the name the writers above give their temporary files (".filter_cfg-" and six
// letters or digits). The writer holds an exclusive flock on it until the rename, so one that
// nobody holds is the leftover of a killed write.
bool IsTemporaryName(std::string_view name);
// Removes from `folder` the regular files of this user with a temporary name that no running
// writer holds (a non-blocking flock succeeds): leftovers of writes killed before their rename.
// Anything else stays. Gives the number removed.
int RemoveStaleTemporaries(const std::string& folder);

// The path by which the system reaches the absolute `path`: its folder part with links, "." and
// ".." resolved as the system resolves them when it opens the path, then the last name as given
// (which may be a link, or name a file not made yet). Bytes that are not valid text stay as
// they are. Nothing when the folder part cannot be resolved (it does not exist).
std::optional<std::string> ResolveFolderPart(const std::string& path);

bool FolderExists(const std::string& path);
// The permission bits of a file or folder, following links; none when it cannot be examined.
std::optional<unsigned> PermissionBits(const std::string& path);
// Creates one folder level with at most the bits of `mode` (the umask applies as well);
// true when it exists afterwards. `error` gets the reason otherwise.
bool MakeFolder(const std::string& path, std::string* error, unsigned mode = 0777);
// Sets the permission bits of an existing file, never through a link; false when they cannot be set.
bool SetPermissionBits(const std::string& path, unsigned mode);
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

// Opens or creates the file as the mode word says; -1 on failure. The sharing bits (0x0040,
// 0x0080) and the overlapped bit (0x0100) have no POSIX meaning and are ignored; 0x0004 and
// 0x0800 unlink the file at close; 0x0200 and 0x0400 become read-ahead advice. A folder is
// refused, the open never waits (a FIFO cannot hang the caller), and the handle is never 0.
int OpenFileMode(const std::string& path, uint16_t mode);
// Closes a handle other than -1 and 0, sets it to 0 and gives whether the close succeeded.
bool CloseFileHandle(int& handle);
// The file's bytes from `offset` (or the start when -1), `count` bytes (or to the end when -1).
std::string ReadFileText(const std::string& path, int64_t offset = -1, int64_t count = -1);
// The running program's own file, links resolved; empty when the system does not say.
std::string ExecutableFile();
