// The document lifecycle on disk: the document (the configuration file being edited), its
// working copy, and the backup pending mark. The document is only ever replaced whole and
// atomically, so a failed save leaves it exactly as it was; failures come back as results
// with the system's reason, never as a silent success.
#pragma once

#include <string>

class DocumentFile {
public:
    explicit DocumentFile(std::string workingCopy);

    const std::string& Path() const { return path_; }
    const std::string& WorkingCopy() const { return workingCopy_; }
    bool BackupPending() const { return backupPending_; }
    // True after a document that exists could not be read: Save refuses to overwrite it.
    bool Unread() const { return unread_; }
    // Save As: the document becomes `path`; the mark keeps its state.
    void SetPath(std::string path, bool unread = false);

    struct LoadResult {
        enum class Status { Loaded, New, Failed } status = Status::Failed;
        std::string error; // system reason when Failed
        std::string bytes; // the document's bytes when Loaded
    };
    // Copies the document at `path` over the working copy and sets the mark. A document that
    // does not exist gives an empty working copy (a new configuration). A document that
    // cannot be read changes nothing (Failed); `firstLoad` then still takes the path, but
    // marks it unread so no save overwrites it.
    LoadResult Load(const std::string& path, bool firstLoad);

    struct SaveResult {
        bool saved = false;
        std::string error;       // reason the document was not written
        std::string backupFile;  // the backup copy made, if any
        std::string backupError; // reason a due backup could not be made
    };
    // Leaves a backup of the document at the first save after a load (folder Cfg_Backup
    // beside it, named stamp_name), then replaces the document by the working copy.
    SaveResult Save();

    // Byte-for-byte comparison of working copy and document; a missing file reads as empty.
    bool DiffersFromWorkingCopy() const;
    void RemoveWorkingCopy() const;

private:
    std::string workingCopy_;
    std::string path_;
    bool backupPending_ = false;
    bool unread_ = false;
};
