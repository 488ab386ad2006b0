// Whole-file reads and atomic writes with the system's reason on failure. A write goes to a
// temporary file in the target's folder, is flushed to disk and renamed over the target, so
// the target holds either its old or its new bytes, never a truncated mix; an existing
// target keeps its permission bits, and one that is read-only is left alone (a failure).
// The temporary file is named `.filter_cfg-XXXXXX` and its writer holds an exclusive flock
// on it until the rename, so a file of that name that nobody holds is a killed write's
// leftover, which RemoveStaleTemporaries clears.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct FileRead {
    enum class Status { Ok, Missing, Failed } status = Status::Failed;
    std::string bytes;
    std::string error; // system reason when Failed
};

FileRead ReadWholeFile(const std::string& path);
// The first `maxBytes` bytes of a regular file (all of a shorter one); anything but a regular
// file (a folder, a FIFO, a terminal) is refused at once instead of blocking the caller.
FileRead ReadFileStart(const std::string& path, size_t maxBytes);

struct FileWrite {
    bool ok = false;
    std::string error; // system reason when not ok
};

// `followLink`: when the target is a symbolic link, write the file it points to (a document
// the user linked); otherwise the link itself is replaced by the new file (the working copy
// never writes through a link).
// `mode`: the permission bits of the new file; by default those of the existing target, or
// the ones the umask allows for a new one.
FileWrite WriteFileAtomic(const std::string& path, const std::string& bytes, bool followLink,
                          std::optional<unsigned> mode = std::nullopt);
// Copies `from` to `to` atomically; a missing or unreadable source is a failure. The copy
// gets the source's permission bits, so a private file never gets a readable copy.
FileWrite CopyFileAtomic(const std::string& from, const std::string& to, bool followLink);
bool FolderExists(const std::string& path);
// The permission bits of a file or folder, following links; none when it cannot be examined.
std::optional<unsigned> PermissionBits(const std::string& path);
// Creates one folder level with at most the bits of `mode` (the umask applies as well);
// true when it exists afterwards. `error` gets the reason otherwise.
bool MakeFolder(const std::string& path, std::string* error, unsigned mode = 0777);
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

// True for a name WriteFileAtomic gives its temporary files.
bool IsAtomicWriteTemporaryName(const std::string& name);
// Removes from `folder` the regular files of this user with the temporary name of
// WriteFileAtomic that no running writer holds (a non-blocking flock succeeds): leftovers of
// writes killed before their rename. Anything else stays. Gives the number removed.
int RemoveStaleTemporaries(const std::string& folder);
