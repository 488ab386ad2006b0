// SPDX-License-Identifier: MIT
// The document lifecycle on disk: the document (the configuration file being edited), its
// working copy, and the backup pending mark. The document is only ever replaced whole and
// atomically, so a failed save leaves it exactly as it was; failures come back as results
// with the system's reason, never as a silent success. Beside the working copy a small record
// names the document it belongs to and that document's state when it was loaded or saved, so
// the working copy of a session that ended without closing can be offered back. A document
// changed on disk by another program since it was loaded or saved is never overwritten unasked,
// and a document is only ever taken (loaded or backed up) from bytes that held still while
// they were read.
#pragma once

#include "file_io/file_io.h"
#include "file_io/file_stamp.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// A document read ahead of its load, on any thread: mapped under a read lease, and only when
// the system grants one and the file held still over the read (else nothing). A load of the same
// path takes these bytes over when nothing can have changed the file since: the lease is
// unbroken (nobody has opened the file for writing) and the stamp is the same (it is still the
// file at that path). Otherwise the load gives them back and reads the file again.
class DocumentReadAhead {
public:
    explicit DocumentReadAhead(std::string path);
    // The bytes read; empty once a load took them over or they were let go.
    std::string_view Bytes() const { return read_.View(); }
    bool Ok() const { return read_.status == FileRead::Status::Ok && !takenOver_; }
    // Whether a load took the bytes over.
    bool TakenOver() const { return takenOver_; }
    // Gives the file back (mapping and lease): no load takes these bytes over any more.
    void Release() { read_.Release(); }

private:
    friend class DocumentFile;
    std::string path_;
    FileRead read_;
    FileStamp stamp_;
    bool takenOver_ = false;
};

class DocumentFile {
public:
    explicit DocumentFile(std::string workingCopy);
    ~DocumentFile();

    const std::string& Path() const { return path_; }
    // The working copy's path, once a load's flush behind it is done (Load, Flushing::Behind):
    // whoever takes it to write or to judge the record meets them both on disk.
    const std::string& WorkingCopy() const {
        Settle();
        return workingCopy_;
    }
    bool BackupPending() const { return backupPending_; }
    // True after a document that exists could not be read: Save refuses to overwrite it.
    bool Unread() const { return unread_; }
    // Why the first load could not make the working copy (empty when it could): there is then
    // nothing of the document to save, and Save refuses with this reason.
    const std::string& WorkingCopyFailure() const { return workingCopyFailure_; }
    // Save As: the document becomes `path`; the mark keeps its state.
    void SetPath(std::string path, bool unread = false);

    struct LoadResult {
        enum class Status { Loaded, New, Failed } status = Status::Failed;
        std::string error; // system reason when Failed
        // The document's bytes when Loaded (the working copy's after a recovery), as they were
        // read. A document that could be leased stays mapped, and leased, while this is held
        // (file_io.h: nobody opens it for writing meanwhile), so a caller lets go of it soon.
        FileRead content;
        std::string_view Bytes() const { return content.View(); }
        // The working copy was just written from `bytes` (a load, not a recovery): it differs
        // from the document in nothing, which a caller need not read both files to learn.
        bool copiedDocument = false;
    };
    // Copies the document at `path` over the working copy and sets the mark. A document that
    // does not exist gives an empty working copy (a new configuration). A document that
    // cannot be read (one that another program keeps rewriting included: its bytes are taken
    // only once they held still over the read), or whose working copy cannot be written,
    // changes nothing (Failed);
    // `firstLoad` then still takes the path, but marks it so that no save overwrites it.
    // `meanwhile`, when given, is run on this thread with the document's bytes while the
    // working copy is being written on another one; it must not touch the working copy, and
    // what it makes of the bytes counts only when the load comes back Loaded or New.
    // Flushing::BeforeReturn: Load returns once the working copy and its record are on disk.
    // Flushing::Behind: it returns once the working copy is written; the flush to disk and then
    // the record follow on a thread of this object's, which every member that touches the
    // working copy or the record (its path included) waits for first. Until the record is
    // there, a crash leaves a working copy that is not offered as edits, and no store can come
    // before it.
    using WhileWritten = std::function<void(std::string_view bytes)>;
    enum class Flushing { BeforeReturn, Behind };
    // `ahead`, when given, is the document read ahead: its bytes are taken over when they are
    // still the file's (see DocumentReadAhead).
    LoadResult Load(const std::string& path, bool firstLoad, const WhileWritten& meanwhile = {},
                    Flushing flushing = Flushing::BeforeReturn, DocumentReadAhead* ahead = nullptr);

    // The document on disk now, against what this session last loaded or saved there.
    struct DiskCheck {
        // Same: as loaded or saved (or nothing known to compare with). Changed: other bytes, or
        // a file where there was none. Removed: it was there and is gone. NotAFile: a folder, a
        // FIFO or a device has taken its place. Unreadable: it cannot be read (`error` says why).
        enum class Kind { Same, Changed, Removed, NotAFile, Unreadable } kind = Kind::Same;
        FileStamp stamp;   // what was found
        std::string bytes; // the document's bytes when Changed
        std::string error;
    };
    // Reads the document only when its stamp moved: an unchanged document costs one stat.
    DiskCheck CheckDocument();

    struct SaveResult {
        bool saved = false;
        std::string error;       // reason the document was not written
        std::string backupFile;  // the backup copy made, if any
        std::string backupError; // reason a due backup could not be made
        // Set when the document changed or went away since it was loaded or last saved: nothing
        // was written. Saving again with its stamp accepted overwrites that state, and no other.
        std::optional<DiskCheck> outsideChange;
    };
    // Leaves a backup of the document at the first save after a load (folder Cfg_Backup
    // beside it, named stamp_name), then replaces the document by the working copy. A
    // document changed by another program is overwritten only when `accepted` is the stamp it
    // has now, and then its bytes are backed up first as well: they were never this session's.
    SaveResult Save(const std::optional<FileStamp>& accepted = std::nullopt);

    // The working copy an earlier session left behind, seen from a start that opens `path`.
    struct Leftover {
        // None: no working copy, or one without unsaved edits. Edits: edits of `path`.
        // OtherDocument: edits of another document. Unclaimed: edits of an unknown document.
        enum class Kind { None, Edits, OtherDocument, Unclaimed } kind = Kind::None;
        std::string document;         // the document it belongs to, when known
        bool documentChanged = false; // that document changed on disk since it was loaded
    };
    Leftover FindLeftover(const std::string& path) const;
    // A first load that takes the working copy as the unsaved edits of `path`: the document
    // path and the mark are set as Load sets them; the working copy and its record stay, so
    // the edits remain edits until a save.
    LoadResult Recover(const std::string& path);
    // Moves the working copy to a free name unsaved_<stamp>_<name of `document`> in its
    // folder and gives that path; empty with the reason in `error` when it cannot be moved.
    std::string KeepAside(const std::string& document, std::string* error);
    std::string RecordPath() const {
        Settle();
        return workingCopy_ + ".record";
    }

    // Makes `bytes` (a backup being restored) the working copy, as an edit: the document stays
    // as it is until Save. The mark is set, so that Save first backs up the document it is
    // about to replace, even when an earlier save since the load made a backup already. False,
    // with the system's reason in `error`, when the working copy could not be written; it then
    // holds what it held.
    bool ReplaceWorkingCopy(const std::string& bytes, std::string* error);

    // Byte-for-byte comparison of working copy and document; a missing file reads as empty.
    bool DiffersFromWorkingCopy() const;
    // The same answer for the window's modified marker, asked after every store: compared again
    // only when the stamp of either file moved since the last answer. A rewrite in place that
    // keeps a file's size and every time stamp goes unseen here, so a decision that could lose
    // edits (the close query) asks DiffersFromWorkingCopy.
    bool ShownAsModified() const;
    // Removes the working copy and its record: the session ends without leftovers.
    void RemoveWorkingCopy() const;

private:
    struct Seen;

    // Waits for a load's flush and record behind it, if one still runs.
    void Settle() const {
        if (settling_.joinable()) settling_.join();
    }

    std::string workingCopy_;
    std::string path_;
    bool backupPending_ = false;
    bool unread_ = false;
    std::string workingCopyFailure_;
    // What this session last loaded or saved at the document's path.
    std::unique_ptr<Seen> seen_;
    struct ShownComparison {
        FileStamp working, document;
        bool differs = false;
    };
    mutable std::optional<ShownComparison> shown_;
    // A load's flush of the working copy and then its record (Flushing::Behind). Last, so that
    // it is waited for before anything else of this object goes.
    mutable std::jthread settling_;
};
