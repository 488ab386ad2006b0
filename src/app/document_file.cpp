#include "app/document_file.h"

#include "platform/file_ops.h"
#include "support/environment.h"
#include "support/paths.h"

#include <filesystem>

#include <utility>

DocumentFile::DocumentFile(std::string workingCopy) : workingCopy_(std::move(workingCopy)) {}

void DocumentFile::SetPath(std::string path, bool unread) {
    path_ = std::move(path);
    unread_ = unread;
}

DocumentFile::LoadResult DocumentFile::Load(const std::string& path, bool firstLoad) {
    LoadResult result;
    FileRead read = ReadWholeFile(path);
    if (read.status == FileRead::Status::Failed) {
        result.error = read.error;
        if (firstLoad) {
            path_ = path;
            unread_ = true;
            backupPending_ = true;
            WriteFileAtomic(workingCopy_, std::string(), false);
        }
        return result;
    }
    const FileWrite written = WriteFileAtomic(workingCopy_, read.bytes, false);
    if (!written.ok) {
        result.error = "cannot write the working copy " + workingCopy_ + ": " + written.error;
        return result;
    }
    path_ = path;
    unread_ = false;
    backupPending_ = true;
    result.status =
        read.status == FileRead::Status::Ok ? LoadResult::Status::Loaded : LoadResult::Status::New;
    result.bytes = std::move(read.bytes);
    return result;
}

DocumentFile::SaveResult DocumentFile::Save() {
    SaveResult result;
    if (unread_) {
        result.error = "the file could not be read when it was opened, so it is not overwritten";
        return result;
    }
    const FileRead working = ReadWholeFile(workingCopy_);
    if (working.status != FileRead::Status::Ok) {
        result.error = "cannot read the working copy " + workingCopy_ + ": " + working.error;
        return result;
    }
    const bool markBefore = backupPending_;
    if (backupPending_ && FileIsReadable(path_)) {
        // The document path is a path of this system: only '/' separates its folders.
        const std::filesystem::path document(path_);
        const std::string folder = (document.parent_path() / "Cfg_Backup").string();
        std::string reason;
        if (!MakeFolder(folder, &reason)) {
            result.backupError = "cannot create the folder " + folder + ": " + reason;
        } else {
            const std::string backup =
                folder + "/" + GetDateTimeStr().stamp + "_" + document.filename().string();
            const FileWrite copied = CopyFileAtomic(path_, backup, false);
            if (copied.ok)
                result.backupFile = backup;
            else
                result.backupError = "cannot write the backup " + backup + ": " + copied.error;
        }
        // One attempt per load: a later save would back up the already saved state.
        backupPending_ = false;
    }
    const FileWrite written = WriteFileAtomic(path_, working.bytes, true);
    if (!written.ok) {
        backupPending_ = markBefore;
        result.error = written.error;
        return result;
    }
    result.saved = true;
    return result;
}

bool DocumentFile::DiffersFromWorkingCopy() const {
    return ReadWholeFile(workingCopy_).bytes != ReadWholeFile(path_).bytes;
}

void DocumentFile::RemoveWorkingCopy() const {
    RemoveFile(workingCopy_);
}
