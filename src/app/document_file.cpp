// SPDX-License-Identifier: MIT
#include "app/document_file.h"

#include "config/working_copy.h"
#include "file_io/file_io.h"
#include "qt_adapters/translations.h"
#include "support/environment.h"
#include "support/paths.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// A message in the user's language, with paths and reasons as the system gave them.
std::string Said(const char* text, std::initializer_list<std::string_view> args) {
    return TranslatedBytes("DocumentFile", text, args);
}

// A document's state: whether it could be read, and its size and a hash of its bytes.
struct DocumentState {
    bool read = false;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const DocumentState&) const = default;
};

DocumentState StateOf(const FileRead& file) {
    DocumentState state;
    if (file.status != FileRead::Status::Ok) return state;
    state.read = true;
    state.size = file.bytes.size();
    state.hash = 14695981039346656037ull; // FNV-1a, 64 bits
    for (const unsigned char byte : file.bytes) {
        state.hash ^= byte;
        state.hash *= 1099511628211ull;
    }
    return state;
}

const char kRecordHeader[] = "filter_cfg working copy record 1\n";

// The record: a header line, a state line, then the document path's bytes to the end.
std::string RecordText(const std::string& document, const DocumentState& state) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %llu %016llx\n", state.read ? 1 : 0,
                  static_cast<unsigned long long>(state.size), static_cast<unsigned long long>(state.hash));
    return kRecordHeader + std::string(line) + document;
}

struct Record {
    std::string document;
    DocumentState state;
};

std::optional<Record> ParseRecord(const std::string& text) {
    const std::string header = kRecordHeader;
    if (text.compare(0, header.size(), header) != 0) return std::nullopt;
    const auto end = text.find('\n', header.size());
    if (end == std::string::npos) return std::nullopt;
    const std::string line = text.substr(header.size(), end - header.size());
    int read = 0;
    unsigned long long size = 0, hash = 0;
    if (std::sscanf(line.c_str(), "%d %llu %llx", &read, &size, &hash) != 3) return std::nullopt;
    Record record;
    record.state = DocumentState{read == 1, size, hash};
    record.document = text.substr(end + 1);
    if (record.document.empty()) return std::nullopt;
    return record;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Temporary files of killed writes beside the document (or the file it links to) and among
// its backups; only those nobody holds go (see RemoveStaleTemporaries).
void ClearDocumentLeftovers(const std::string& path) {
    const std::string folder = FolderOf(path);
    RemoveStaleTemporaries(folder);
    RemoveStaleTemporaries(folder + "/Cfg_Backup");
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (!error && resolved.parent_path().string() != folder) RemoveStaleTemporaries(resolved.parent_path());
}

} // namespace

DocumentFile::DocumentFile(std::string workingCopy) : workingCopy_(std::move(workingCopy)) {}

void DocumentFile::SetPath(std::string path, bool unread) {
    path_ = std::move(path);
    unread_ = unread;
}

DocumentFile::LoadResult DocumentFile::Load(const std::string& path, bool firstLoad) {
    LoadResult result;
    ClearDocumentLeftovers(path);
    FileRead read = ReadWholeFile(path);
    // The record goes first and comes back last: a crash in between leaves a working copy
    // without a record, which is kept aside rather than offered as another document's edits.
    if (read.status == FileRead::Status::Failed) {
        result.error = read.error;
        if (firstLoad) {
            path_ = path;
            unread_ = true;
            workingCopyFailure_.clear();
            backupPending_ = true;
            RemoveFile(RecordPath());
            // Whatever an earlier run left in the working copy is not this document's either.
            if (WriteFileAtomic(workingCopy_, "", FileKind::WorkingCopy).ok)
                WriteFileAtomic(RecordPath(), RecordText(path, StateOf(read)), FileKind::Record);
            else
                RemoveFile(workingCopy_);
        }
        return result;
    }
    RemoveFile(RecordPath());
    const FileWrite written = WriteFileAtomic(workingCopy_, read.bytes, FileKind::WorkingCopy);
    if (!written.ok) {
        result.error = Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot write the working copy %1: %2"),
                            {workingCopy_, written.error});
        if (firstLoad) {
            // The run still starts on this document, by its name, but with nothing of it to
            // edit: the empty state the window shows is not its content, so no save may write
            // it over the document (or anywhere else) until a load succeeds. A working copy an
            // earlier run left is not this document's, so it goes rather than being shown.
            path_ = path;
            unread_ = false;
            workingCopyFailure_ =
                Said(QT_TRANSLATE_NOOP(
                         "DocumentFile",
                         "its working copy %1 could not be written when it was opened (%2), so "
                         "there is nothing of it to save. Open it again once that folder can take it."),
                     {workingCopy_, written.error});
            backupPending_ = true;
            RemoveFile(workingCopy_);
        }
        return result;
    }
    WriteFileAtomic(RecordPath(), RecordText(path, StateOf(read)), FileKind::Record);
    path_ = path;
    unread_ = false;
    workingCopyFailure_.clear();
    backupPending_ = true;
    result.status =
        read.status == FileRead::Status::Ok ? LoadResult::Status::Loaded : LoadResult::Status::New;
    result.bytes = std::move(read.bytes);
    return result;
}

DocumentFile::SaveResult DocumentFile::Save() {
    SaveResult result;
    if (!workingCopyFailure_.empty()) {
        result.error = workingCopyFailure_;
        return result;
    }
    if (unread_) {
        result.error =
            Said(QT_TRANSLATE_NOOP("DocumentFile",
                                   "the file could not be read when it was opened, so it is not overwritten"),
                 {});
        return result;
    }
    const FileRead working = ReadWholeFile(workingCopy_);
    if (working.status != FileRead::Status::Ok) {
        result.error = Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot read the working copy %1: %2"),
                            {workingCopy_, working.error});
        return result;
    }
    const bool markBefore = backupPending_;
    if (backupPending_ && FileIsReadable(path_)) {
        // The document path is a path of this system: only '/' separates its folders.
        const std::filesystem::path document(path_);
        const std::string folder = (document.parent_path() / "Cfg_Backup").string();
        std::string reason;
        // No wider than the document's own folder: the backups are as private as it is.
        const unsigned folderMode = PermissionBits(document.parent_path().string()).value_or(0700);
        if (!MakeFolder(folder, &reason, folderMode)) {
            result.backupError =
                Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot create the folder %1: %2"), {folder, reason});
        } else {
            const std::string backup =
                folder + "/" + GetDateTimeStr().stamp + "_" + document.filename().string();
            const FileWrite copied = CopyFileAtomic(path_, backup, FileKind::Backup);
            if (copied.ok)
                result.backupFile = backup;
            else
                result.backupError = Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot write the backup %1: %2"),
                                          {backup, copied.error});
        }
        // One attempt per load: a later save would back up the already saved state.
        backupPending_ = false;
    }
    const FileWrite written = WriteFileAtomic(path_, working.bytes, FileKind::Document);
    if (!written.ok) {
        backupPending_ = markBefore;
        result.error = written.error;
        return result;
    }
    result.saved = true;
    // The saved state is the new base of the edits that follow.
    WriteFileAtomic(RecordPath(), RecordText(path_, StateOf(working)), FileKind::Record);
    return result;
}

bool DocumentFile::DiffersFromWorkingCopy() const {
    return ReadWholeFile(workingCopy_).bytes != ReadWholeFile(path_).bytes;
}

void DocumentFile::RemoveWorkingCopy() const {
    RemoveFile(workingCopy_);
    RemoveFile(RecordPath());
}

DocumentFile::Leftover DocumentFile::FindLeftover(const std::string& path) const {
    Leftover leftover;
    const FileRead working = ReadWholeFile(workingCopy_);
    if (working.status != FileRead::Status::Ok) return leftover;
    const std::optional<Record> record = ParseRecord(ReadWholeFile(RecordPath()).bytes);
    const FileRead current = ReadWholeFile(record ? record->document : path);
    // A working copy that equals its document, as loaded or as it is now, holds no edits.
    if (current.status == FileRead::Status::Ok && current.bytes == working.bytes) return leftover;
    if (record && StateOf(working) == record->state) return leftover;
    if (!record) {
        if (current.status == FileRead::Status::Missing && working.bytes.empty()) return leftover;
        leftover.kind = Leftover::Kind::Unclaimed;
        return leftover;
    }
    leftover.document = record->document;
    leftover.documentChanged = StateOf(current) != record->state;
    leftover.kind = record->document == path ? Leftover::Kind::Edits : Leftover::Kind::OtherDocument;
    return leftover;
}

DocumentFile::LoadResult DocumentFile::Recover(const std::string& path) {
    FileRead working = ReadWholeFile(workingCopy_);
    if (working.status != FileRead::Status::Ok) return Load(path, true);
    ClearDocumentLeftovers(path);
    const FileRead document = ReadWholeFile(path);
    LoadResult result;
    path_ = path;
    // A document that cannot be read now is not overwritten by a save, as after a load.
    unread_ = document.status == FileRead::Status::Failed;
    workingCopyFailure_.clear();
    // An earlier run may have left it readable to others; from now on it is the owner's alone.
    SetPermissionBits(workingCopy_, 0600);
    backupPending_ = true;
    result.status =
        document.status == FileRead::Status::Missing ? LoadResult::Status::New : LoadResult::Status::Loaded;
    result.bytes = std::move(working.bytes);
    return result;
}

std::string DocumentFile::KeepAside(const std::string& document, std::string* error) {
    const std::string name = document.empty() ? std::filesystem::path(workingCopy_).filename().string()
                                              : std::filesystem::path(document).filename().string();
    const std::string base = FolderOf(workingCopy_) + "/unsaved_" + GetDateTimeStr().stamp + "_";
    std::string kept = base + name;
    for (int n = 2; ReadWholeFile(kept).status != FileRead::Status::Missing; ++n)
        kept = base + std::to_string(n) + "_" + name;
    if (!RenameFile(workingCopy_, kept)) {
        if (error)
            *error = Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot move %1 to %2"), {workingCopy_, kept});
        return std::string();
    }
    // Kept for its owner alone, whatever mode an earlier run gave the working copy.
    SetPermissionBits(kept, 0600);
    RemoveFile(RecordPath());
    return kept;
}
