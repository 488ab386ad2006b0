// Whole-file reads and atomic replacement of a file, as the INI layer needs them.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ini {

enum class ReadStatus { Ok, Missing, Unreadable };

struct FileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes; // empty unless status is Ok
};

// The file's bytes as they are on disk now (as many as its size gave when it was opened). Missing: no such
// file (or a folder on the way does not exist). Unreadable: it exists but is not a regular file or cannot be
// read. Never blocks on a FIFO or device.
FileBytes ReadWholeFile(const std::string& path);

// The same bytes in a plain buffer, for a caller that only scans them.
struct RawFile {
    ReadStatus status = ReadStatus::Missing;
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

    ReadStatus Status() const { return read_.status; }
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

// True for the name of a temporary file that ReplaceFileAtomically makes beside its target
// ("." + the target's name + ".tmp" and three numbers). Its writer holds an exclusive flock on
// it until it is renamed, so one that nobody holds is the leftover of a killed write.
bool IsTemporaryName(std::string_view name);

// Replaces the file with `bytes`: a temporary file in the same folder is written and renamed over
// the target, so a reader sees the old file or the new one, never a part. No flush to disk: the
// files written here (working copy, tool settings) are rebuilt or cheap to lose. A symbolic
// link is followed, so its target file is the one replaced. An existing file keeps its permission bits (and
// its owner where allowed); a new file gets the usual 0666 less the umask. False on any failure, and the
// target is then exactly as it was and no temporary file is left behind.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);
// The same with the new content given as consecutive pieces, so a caller that changes one part of
// a large file writes it without first joining the parts into one buffer.
bool ReplaceFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces);

} // namespace ini
