// SPDX-License-Identifier: MIT
// The one unit that touches files: one reader (a file whole or its first bytes, as a string, a
// buffer or a leased mapped view; the system's reason on failure; anything but a regular file
// refused without blocking) and atomic replacement from pieces, each kind of file with its one
// write policy. Standard C++ plus the system's file calls; no Qt, below `support`.
#pragma once

#include "file_io/file_stamp.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How the one reader hands the bytes over.
enum class ReadInto {
    // FileRead::bytes, a string the caller keeps or moves on.
    Text,
    // A plain buffer behind View(), left uninitialised before the read, for a caller that only
    // scans the bytes: a zero fill would cost as much as the scan.
    Buffer,
    // For a caller that scans the bytes and keeps nothing that points into them once it calls
    // Release(). A regular file is mapped rather than copied when it can be leased for reading:
    // while the lease is held no other program can open the file for writing or cut it short
    // (the opener waits until the lease is given back), so the mapped bytes stay in place and are
    // the file's. Where no lease can be had the bytes are read as for Buffer. The holder must not
    // open the file for writing itself before Release(): that open would wait for the lease like
    // any other writer's.
    Mapped,
};

struct ReadOptions {
    ReadInto into = ReadInto::Text;
    // The first `maxBytes` bytes of the file (all of a shorter one).
    std::size_t maxBytes = SIZE_MAX;
    // Mapped: every page is mapped at once, for a holder that goes through most of the bytes.
    // False leaves each page to be mapped when first read, for a holder that may read none.
    bool mapAtOnce = true;
};

struct WritePolicy;
struct FileWrite;

// The result of the one reader. It owns what it read (or the mapping and its lease), so it is
// moved, never copied.
struct FileRead {
    // Missing: no such file. Failed: it exists but is not a regular file or cannot be read.
    enum class Status { Ok, Missing, Failed } status = Status::Failed;
    std::string bytes; // ReadInto::Text: the bytes; empty unless Ok
    std::string error; // the system's reason unless Ok

    FileRead() = default;
    FileRead(FileRead&& other) noexcept;
    FileRead& operator=(FileRead&& other) noexcept;
    ~FileRead();

    // The bytes read, whichever way they were handed over; empty unless Ok, and after Release().
    std::string_view View() const { return data_ ? std::string_view(data_, size_) : std::string_view(bytes); }
    bool Mapped() const { return lease_ != -1; }
    // Mapped, and the lease still unbroken: nobody has opened the file for writing since it was
    // read (an open for writing breaks the lease, and the system then waits for it to go).
    bool LeaseHeld() const;
    // Mapped whole under a lease: the stamp of the file the bytes are, taken under the lease, so
    // a later look at a path with the same stamp finds these very bytes. Otherwise its kind is
    // Unknown.
    const FileStamp& Stamp() const { return stamp_; }
    // Unmaps the file and gives the lease back, or frees what was read; View() is empty afterwards.
    void Release();

private:
    friend FileRead ReadWholeFile(const std::string& path, const ReadOptions& options);
    friend FileWrite WritePiecesAtomic(const std::string& path,
                                       std::initializer_list<std::string_view> pieces,
                                       const WritePolicy& policy, const FileRead* source);
    std::unique_ptr<char[]> buffer_; // ReadInto::Buffer, or Mapped without a lease
    const char* data_ = nullptr;     // the buffer's or the mapping's first byte
    std::size_t size_ = 0;
    int lease_ = -1; // holds the lease while the file is mapped
    FileStamp stamp_;
};

// The one reader: the file's bytes as they are on disk now, or the system's reason. Anything but
// a regular file is refused, and a FIFO or device never blocks the read.
FileRead ReadWholeFile(const std::string& path, const ReadOptions& options = {});

// ToDisk: the new file and then its folder are flushed before the write counts as done, so it
// survives a crash of the system. None: no flush, and an existing file is swapped with the new
// one, which is as atomic for a reader and much cheaper on file systems that write a file renamed
// over another out at once. Behind: the write counts as done once the new file is in place (every
// reader sees it whole) and what rebuilds it after a crash of the system is on disk: the file it
// replaces, kept under a second name, and the record of the pieces that make the new file from
// it (WriteBehindPaths). The new file and its folder are flushed on a thread of their own, which
// then removes both; the next write, copy, flush, rename or removal of any file waits for it
// first. A write that cannot refer to the file it replaces (WritePiecesAtomic's `source`), or
// that would record many bytes of its own, is flushed as ToDisk. Any other write of the same
// file, on either system, removes what an earlier write behind of it left.
enum class Flush { None, ToDisk, Behind };
// Follow: a symbolic link is followed hop by hop and the file it leads to is replaced (a dangling
// link leads to the file it names, which the write creates; a loop fails). Replace: the link
// itself is replaced by the new file, so nothing is ever written through it.
enum class Links { Follow, Replace };

// The files the tool writes. Each kind has one write policy (the table at WritePolicy(FileKind)),
// and the tool's writers name the kind, never the flags, so two writes of one file cannot differ.
enum class FileKind {
    Document,     // the user's listfilter.ini
    Backup,       // the dated copy of the document in Cfg_Backup/
    WorkingCopy,  // the copy the editor stores into until Save
    LoadedCopy,   // the working copy as a load makes it from the document, flushed afterwards
    Record,       // the recovery record beside the working copy: which document it belongs to
    ToolSettings, // filt_cfg.ini, written through the profile functions
};

struct WritePolicy {
    constexpr WritePolicy() = default;
    constexpr WritePolicy(Flush flushChoice, Links linkChoice, std::optional<unsigned> bits = std::nullopt)
        : flush(flushChoice), links(linkChoice), mode(bits) {}
    // A kind stands for its policy (the table below) wherever a policy is asked for.
    constexpr WritePolicy(FileKind kind);

    Flush flush = Flush::None;
    Links links = Links::Replace;
    // The permission bits of the new file; by default those of the existing target (of the
    // source, for a copy), or 0666 less the umask for a new one.
    std::optional<unsigned> mode;
};

// The table of kinds. Every kind is replaced atomically (a temporary file renamed over it); none
// is written in place.
constexpr WritePolicy::WritePolicy(FileKind kind) {
    switch (kind) {
    case FileKind::Document:
        // Flushed before a save counts as done; a document that is a symbolic link is saved into
        // the file it names; it keeps its permission bits.
        flush = Flush::ToDisk;
        links = Links::Follow;
        break;
    case FileKind::Backup:
        // Flushed like the document; a link in its place is replaced; it gets the bits of the
        // document it copies, so a private document never gets a readable backup.
        flush = Flush::ToDisk;
        links = Links::Replace;
        break;
    case FileKind::WorkingCopy:
    case FileKind::Record:
        // The working copy holds the only copy of the unsaved edits (offered back after a crash
        // or a power cut) and the record ties it to its document: both are on disk before a store
        // counts as done (the working copy, or what rebuilds it, flushed behind: a store that
        // changes one section of a large file then writes it without waiting for the disk), never
        // written through a symbolic link (a link in their place is itself replaced), and
        // readable by their owner alone (0600, the temporary file included), whatever the umask.
        flush = kind == FileKind::WorkingCopy ? Flush::Behind : Flush::ToDisk;
        links = Links::Replace;
        mode = 0600u;
        break;
    case FileKind::LoadedCopy:
        // The working copy as a load writes it, holding the document's bytes and no edit yet:
        // the write does not wait for the disk. The load flushes it afterwards (FlushFile), off
        // the window's path, and only then writes the record that claims it; every store waits
        // for that. A crash of the system before it can lose this copy but nothing it holds, and
        // without its record it is never offered back as edits.
        flush = Flush::None;
        links = Links::Replace;
        mode = 0600u;
        break;
    case FileKind::ToolSettings:
        // Cheap to lose (the window's place, the recent documents, the plugin choices), so not
        // flushed; a symbolic link is written through to the file it names; its bits are kept.
        flush = Flush::None;
        links = Links::Follow;
        break;
    }
}

constexpr WritePolicy WritePolicyOf(FileKind kind) {
    return WritePolicy(kind);
}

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
// a large file writes it without first joining the parts into one buffer. `source`, when given,
// is the file now at `path` as the caller mapped it (ReadInto::Mapped): pieces that view its
// bytes are recorded by their place in it when the write is flushed behind.
FileWrite WritePiecesAtomic(const std::string& path, std::initializer_list<std::string_view> pieces,
                            const WritePolicy& policy, const FileRead* source = nullptr);

// Waits until the file last written behind is flushed. False when that flush failed: the file
// is in place, and what rebuilds it stays on disk until the next write of it, which is then
// flushed as ToDisk.
bool WaitForWritesBehind();
// The names beside `path` under which a write behind keeps the file it replaced and the record
// of the new file's pieces until the new file is flushed.
struct WriteBehindPaths {
    std::string replaced;
    std::string record;
};
WriteBehindPaths WriteBehindPathsOf(const std::string& path);
// After a run that ended before a file written behind was flushed: when the file at `path`, the
// file it replaced and the record of its pieces are all there, the file is made again from them
// (flushed), whatever the crash left in it, and the leftovers are removed. Leftovers that
// cannot make it (one of them, or the file, missing; a record that does not fit the replaced
// file) are removed and the file left as it is; when the file cannot be written they are kept.
enum class WriteBehindLeft { Nothing, Rebuilt, Discarded, Kept };
WriteBehindLeft FinishWriteBehind(const std::string& path);
// The record of a file made of `pieces`, where pieces that view the bytes of `source` are
// recorded by their place in it; and the bytes a record makes from the file it refers to
// (nothing when they do not fit).
std::string PiecesRecord(std::initializer_list<std::string_view> pieces, std::string_view source);
std::optional<std::string> BytesFromRecord(std::string_view record, std::string_view source);
// Flushes the file at `path` and then its folder to disk, as a write with Flush::ToDisk does
// before it counts as done: for a file written without the flush whose flush is waited for
// later, off the writer's path. Not ok, with the system's reason, when the file cannot be opened
// or flushed; the folder's flush is done as the writes above do it, which never fail on it.
FileWrite FlushFile(const std::string& path);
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
// How many writes, renames and removals of the file at `path` (by this spelling) this process has
// begun through this unit. A holder of facts about a file's bytes that took the count with them
// knows, while it stays the same, that nothing of this process changed the file since: a file's
// stamp alone can miss a change made within one tick of the file system's clock.
std::uint64_t FileChangesSoFar(const std::string& path);

// The running program's own file, links resolved; empty when the system does not say.
std::string ExecutableFile();
