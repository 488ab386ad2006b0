// Whole-file reads and atomic writes with the system's reason on failure. A write goes to a
// temporary file in the target's folder, is flushed to disk and renamed over the target, so
// the target holds either its old or its new bytes, never a truncated mix; an existing
// target keeps its permission bits, and one that is read-only is left alone (a failure).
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
FileWrite WriteFileAtomic(const std::string& path, const std::string& bytes, bool followLink);
// Copies `from` to `to` atomically; a missing or unreadable source is a failure.
FileWrite CopyFileAtomic(const std::string& from, const std::string& to, bool followLink);
bool FolderExists(const std::string& path);
// Creates one folder level; true when it exists afterwards. `error` gets the reason otherwise.
bool MakeFolder(const std::string& path, std::string* error);
bool RemoveFile(const std::string& path);
