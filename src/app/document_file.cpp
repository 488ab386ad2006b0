// SPDX-License-Identifier: MIT
#include "app/document_file.h"

#include "config/working_copy.h"
#include "file_io/file_io.h"
#include "qt_adapters/translations.h"
#include "support/environment.h"
#include "support/paths.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <thread>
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

// FNV-1a, 64 bits, one byte per step: the hash of the records an earlier version wrote (record
// 1). It stays so that a working copy such a version left behind is still judged by its record.
std::uint64_t Fnv1aHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;

// Eight bytes as a little-endian word, whatever the machine's order, so a record means the same
// on every machine.
std::uint64_t WordAt(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int k = 0; k < 8; ++k)
            swapped = (swapped << 8) | ((word >> (8 * k)) & 0xFF);
        word = swapped;
    }
    return word;
}

std::uint64_t Lane(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t Avalanche(std::uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
}

// The hash records hold now (record 2): eight bytes per step in four independent lanes, so the
// multiplications overlap, then the rest word by word and byte by byte, with the length mixed in.
// Like any 64-bit hash it tells two different contents apart but for a chance of 2^-64; the
// record keeps the size beside it.
// Why it replaced FNV-1a (both over the 34 MB document of 100,000 generated groups, -O2, one
// run, 2-core machine under load): FNV-1a 126-138 ms, this 13-17 ms; in the start's profile
// FNV-1a was 11.6% of the CPU.
std::uint64_t ContentHash(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::uint64_t h;
    if (bytes.size() >= 32) {
        std::uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
        for (; end - p >= 32; p += 32)
            for (int k = 0; k < 4; ++k)
                lanes[k] = Lane(lanes[k], WordAt(p + 8 * k));
        h = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
            std::rotl(lanes[3], 18);
        for (const std::uint64_t lane : lanes)
            h = (h ^ Lane(0, lane)) * kPrime1 + kPrime4;
    } else {
        h = kPrime3;
    }
    h += bytes.size();
    for (; end - p >= 8; p += 8)
        h = std::rotl(h ^ Lane(0, WordAt(p)), 27) * kPrime1 + kPrime4;
    for (; p < end; ++p)
        h = std::rotl(h ^ (static_cast<unsigned char>(*p) * kPrime3), 11) * kPrime1;
    return Avalanche(h);
}

// The version a record is written in, and the hash each version's state line holds.
constexpr int kRecordVersion = 2;

DocumentState StateOf(const FileRead& file, int version = kRecordVersion) {
    DocumentState state;
    if (file.status != FileRead::Status::Ok) return state;
    state.read = true;
    state.size = file.View().size();
    state.hash = version == 1 ? Fnv1aHash(file.View()) : ContentHash(file.View());
    return state;
}

const char kRecordHeader[] = "filter_cfg working copy record ";

// The record: a header line with its version, a state line, then the document path's bytes to
// the end.
std::string RecordText(const std::string& document, const DocumentState& state) {
    char line[96];
    std::snprintf(line, sizeof line, "%d\n%d %llu %016llx\n", kRecordVersion, state.read ? 1 : 0,
                  static_cast<unsigned long long>(state.size), static_cast<unsigned long long>(state.hash));
    return kRecordHeader + std::string(line) + document;
}

struct Record {
    int version = kRecordVersion;
    std::string document;
    DocumentState state;
};

std::optional<Record> ParseRecord(const std::string& text) {
    const std::string header = kRecordHeader;
    if (text.compare(0, header.size(), header) != 0) return std::nullopt;
    const auto versionEnd = text.find('\n', header.size());
    if (versionEnd == std::string::npos) return std::nullopt;
    const std::string version = text.substr(header.size(), versionEnd - header.size());
    if (version != "1" && version != "2") return std::nullopt;
    const auto end = text.find('\n', versionEnd + 1);
    if (end == std::string::npos) return std::nullopt;
    const std::string line = text.substr(versionEnd + 1, end - versionEnd - 1);
    int read = 0;
    unsigned long long size = 0, hash = 0;
    if (std::sscanf(line.c_str(), "%d %llu %llx", &read, &size, &hash) != 3) return std::nullopt;
    Record record;
    record.version = version == "1" ? 1 : 2;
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

// The bytes of a file read while it held still, and its stamp then.
struct SteadyRead {
    FileRead read;
    FileStamp stamp;
    bool unsteady = false; // it kept changing: `read` is a failure saying so
};

// A file that another program rewrites in place can be read half written. Where the system
// grants a read lease, nobody has the file open for writing and nobody can open it so until
// the bytes are taken: they are one version; a file that another program holds open for
// writing is not read at all then. Otherwise its size and times are taken before and
// after the read, and the bytes count only when neither moved and their number is the size; a
// rewrite can also pause between its pieces, so a file changed a moment ago must keep still
// for a while as well. A few tries, then a failure that says so: a part of the document is
// never taken for the whole.
// `keepMapped`: a leased file's bytes are handed over as the mapping itself, the lease held, rather
// than copied; the caller reads them through View() and lets go of them soon. `leasedOnly`: a
// file that is granted no lease is not read (a failure without a reason) rather than watched.
SteadyRead ReadSteadily(const std::string& path, bool keepMapped = false, bool leasedOnly = false) {
    constexpr int kAttempts = 5;
    constexpr auto kPause = std::chrono::milliseconds(50);
    constexpr std::int64_t kQuietNs = 200'000'000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kPause);
        const FileStamp before = StampOf(path);
        FileRead read;
        bool leased = false;
        {
            FileRead scan = ReadWholeFile(path, {.into = ReadInto::Mapped});
            if (scan.Mapped()) {
                leased = true;
                if (keepMapped) {
                    read = std::move(scan);
                } else {
                    read.status = FileRead::Status::Ok;
                    read.bytes.assign(scan.View());
                }
            }
        }
        if (!leased && leasedOnly) return {FileRead(), StampOf(path)};
        // Held open for writing by another program: a rewrite may be under way.
        if (!leased && OpenForWritingElsewhere(path)) continue;
        if (!leased) read = ReadWholeFile(path);
        const FileStamp after = StampOf(path);
        if (!(before == after)) continue;
        if (read.status != FileRead::Status::Ok) return {std::move(read), after};
        if (read.View().size() != after.size) continue;
        const std::int64_t age = FileClockNow() - std::max(after.modifiedNs, after.changedNs);
        if (!leased && (age < 0 || age < kQuietNs)) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(age < 0 ? kQuietNs : kQuietNs - age));
            if (!(StampOf(path) == after)) continue;
        }
        return {std::move(read), after};
    }
    SteadyRead failed;
    failed.read.status = FileRead::Status::Failed;
    failed.read.error =
        Said(QT_TRANSLATE_NOOP("DocumentFile", "the document kept changing while it was read"), {});
    failed.stamp = StampOf(path);
    failed.unsteady = true;
    return failed;
}

} // namespace

// What the session last loaded or saved: where, the stamp it had then (none after a recovery,
// whose record knows the bytes only), and the bytes' state as the record keeps it.
struct DocumentFile::Seen {
    std::string path;
    std::optional<FileStamp> stamp;
    DocumentState state;
};

DocumentFile::DocumentFile(std::string workingCopy) : workingCopy_(std::move(workingCopy)) {}

DocumentFile::~DocumentFile() = default;

void DocumentFile::SetPath(std::string path, bool unread) {
    path_ = std::move(path);
    unread_ = unread;
}

DocumentReadAhead::DocumentReadAhead(std::string path) : path_(std::move(path)) {
    // Only bytes held under a lease can be taken over, so a file that is not granted one (held
    // open for writing, not the user's own) is not read ahead at all: the load reads it itself,
    // waiting for it to keep still as need be, and nothing waits for it twice.
    SteadyRead steady = ReadSteadily(path_, true, true);
    read_ = std::move(steady.read);
    stamp_ = steady.stamp;
}

DocumentFile::LoadResult DocumentFile::Load(const std::string& path, bool firstLoad,
                                            const WhileWritten& meanwhile, Flushing flushing,
                                            DocumentReadAhead* ahead) {
    Settle();
    LoadResult result;
    ClearDocumentLeftovers(path);
    // The bytes are read in place where the document can be leased: no copy of them is made.
    // Bytes read ahead are as good as bytes read now while their lease holds and the file at
    // the path is still the one they were read from. Otherwise they are given back first: a
    // lease being broken holds up the writer that broke it, and the read below would wait for
    // that writer in turn.
    SteadyRead steady;
    if (ahead && !ahead->takenOver_ && ahead->path_ == path && ahead->read_.LeaseHeld() &&
        StampOf(path) == ahead->stamp_) {
        steady.read = std::move(ahead->read_);
        steady.stamp = ahead->stamp_;
        ahead->takenOver_ = true;
    } else {
        if (ahead) ahead->Release();
        steady = ReadSteadily(path, true);
    }
    FileRead& read = steady.read;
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
    // An Open that cannot make its working copy leaves the open document's working copy as it
    // was, edits included; its record is put back with it, so they stay offered after a crash.
    const FileRead leftRecord = firstLoad ? FileRead() : ReadWholeFile(RecordPath());
    RemoveFile(RecordPath());
    // The working copy is written (and flushed to disk, unless that is left behind) on another
    // thread while the caller reads the same bytes, which neither changes: the wait for the
    // disk is spent on the caller's work rather than added to it. The flush stays, although
    // these bytes are the document's and on disk already: a working copy lost to a crash of the
    // system beside a record that survived would be offered back as edits. So the record always
    // follows the flushed working copy, and nothing is stored into the working copy before the
    // record is there; the caller's result counts only when the write succeeded.
    const bool behind = flushing == Flushing::Behind;
    FileWrite written;
    DocumentState state;
    {
        const std::jthread writer([&] {
            written = WriteFileAtomic(workingCopy_, read.View(),
                                      behind ? FileKind::LoadedCopy : FileKind::WorkingCopy);
            if (written.ok) state = StateOf(read);
        });
        if (meanwhile) meanwhile(read.View());
    }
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
        } else if (leftRecord.status == FileRead::Status::Ok) {
            WriteFileAtomic(RecordPath(), leftRecord.bytes, FileKind::Record);
        }
        return result;
    }
    if (behind) {
        // A working copy that cannot be flushed gets no record: edits stored into it later are
        // kept aside after a crash rather than offered as this document's, and every store then
        // flushes and reports for itself.
        settling_ = std::jthread(
            [working = workingCopy_, recordPath = RecordPath(), record = RecordText(path, state)] {
                if (FlushFile(working).ok) WriteFileAtomic(recordPath, record, FileKind::Record);
            });
    } else {
        WriteFileAtomic(RecordPath(), RecordText(path, state), FileKind::Record);
    }
    path_ = path;
    unread_ = false;
    workingCopyFailure_.clear();
    backupPending_ = true;
    seen_ = std::make_unique<Seen>(Seen{path, steady.stamp, state});
    result.status =
        read.status == FileRead::Status::Ok ? LoadResult::Status::Loaded : LoadResult::Status::New;
    result.content = std::move(read);
    result.copiedDocument = true;
    return result;
}

DocumentFile::DiskCheck DocumentFile::CheckDocument() {
    DiskCheck check;
    check.stamp = StampOf(path_);
    if (!seen_ || seen_->path != path_) return check;
    if (seen_->stamp && check.stamp == *seen_->stamp) return check;
    switch (check.stamp.kind) {
    case FileStamp::Kind::Missing:
        // Made anew only where its folder still is; otherwise the write says why it cannot be.
        if (seen_->state.read && FolderExists(FolderOf(path_))) check.kind = DiskCheck::Kind::Removed;
        return check;
    case FileStamp::Kind::Other:
        check.kind = DiskCheck::Kind::NotAFile;
        check.error =
            Said(QT_TRANSLATE_NOOP("DocumentFile",
                                   "it is no longer a file: a folder or a device has taken its place"),
                 {});
        return check;
    case FileStamp::Kind::File:
    case FileStamp::Kind::Unknown:
        break;
    }
    SteadyRead steady = ReadSteadily(path_);
    check.stamp = steady.stamp;
    if (steady.read.status == FileRead::Status::Failed) {
        check.kind = DiskCheck::Kind::Unreadable;
        check.error = steady.read.error;
        return check;
    }
    if (StateOf(steady.read) == seen_->state) {
        // Touched or rewritten with the same bytes: nothing of anyone's is lost by a save, and the
        // next look costs one stat again.
        seen_->stamp = steady.stamp;
        return check;
    }
    check.kind = DiskCheck::Kind::Changed;
    check.bytes = std::move(steady.read.bytes);
    return check;
}

DocumentFile::SaveResult DocumentFile::Save(const std::optional<FileStamp>& accepted) {
    Settle();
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
    DiskCheck check = CheckDocument();
    switch (check.kind) {
    case DiskCheck::Kind::Same:
        break;
    case DiskCheck::Kind::NotAFile:
    case DiskCheck::Kind::Unreadable:
        result.error = check.error;
        return result;
    case DiskCheck::Kind::Changed:
    case DiskCheck::Kind::Removed:
        if (!accepted || !(*accepted == check.stamp)) {
            result.outsideChange = std::move(check);
            return result;
        }
        break;
    }
    const bool overwritesOutsideChange = check.kind == DiskCheck::Kind::Changed;
    const bool markBefore = backupPending_;
    if ((backupPending_ || overwritesOutsideChange) && check.stamp.kind == FileStamp::Kind::File) {
        // The backup is made of bytes that held still while they were read, and must hold all
        // of them: a document that cannot be copied whole is not replaced.
        SteadyRead steady;
        if (overwritesOutsideChange) {
            steady.read.status = FileRead::Status::Ok;
            steady.read.bytes = std::move(check.bytes);
            steady.stamp = check.stamp;
        } else {
            steady = ReadSteadily(path_);
        }
        if (steady.unsteady) {
            result.error = steady.read.error;
            return result;
        }
        // The document path is a path of this system: only '/' separates its folders.
        const std::filesystem::path document(path_);
        const std::string folder = (document.parent_path() / "Cfg_Backup").string();
        std::string reason;
        // No wider than the document's own folder: the backups are as private as it is.
        const unsigned folderMode = PermissionBits(document.parent_path().string()).value_or(0700);
        if (steady.read.status != FileRead::Status::Ok) {
            result.backupError =
                Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot read %1: %2"), {path_, steady.read.error});
        } else if (!MakeFolder(folder, &reason, folderMode)) {
            result.backupError =
                Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot create the folder %1: %2"), {folder, reason});
        } else {
            const std::string backup =
                folder + "/" + GetDateTimeStr().stamp + "_" + document.filename().string();
            // The copy gets the document's permission bits: a private file never gets a readable copy.
            WritePolicy policy = FileKind::Backup;
            policy.mode = PermissionBits(path_);
            const FileWrite copied = WriteFileAtomic(backup, steady.read.bytes, policy);
            const FileStamp kept = StampOf(backup);
            if (copied.ok && (kept.kind != FileStamp::Kind::File || kept.size != steady.stamp.size)) {
                result.error = Said(QT_TRANSLATE_NOOP("DocumentFile",
                                                      "the backup %1 does not hold the whole document (%2 of "
                                                      "%3 bytes), so the document is not replaced"),
                                    {backup, std::to_string(kept.size), std::to_string(steady.stamp.size)});
                return result;
            }
            if (copied.ok)
                result.backupFile = backup;
            else
                result.backupError = Said(QT_TRANSLATE_NOOP("DocumentFile", "cannot write the backup %1: %2"),
                                          {backup, copied.error});
        }
        // One attempt per load: a later save would back up the already saved state.
        backupPending_ = false;
    }
    // A change in the moment since the document was looked at is asked about like any other.
    if (seen_ && seen_->path == path_ && !(StampOf(path_) == check.stamp)) {
        DiskCheck again = CheckDocument();
        if (again.kind != DiskCheck::Kind::Same) {
            backupPending_ = markBefore;
            if (again.kind == DiskCheck::Kind::Changed || again.kind == DiskCheck::Kind::Removed)
                result.outsideChange = std::move(again);
            else
                result.error = again.error;
            return result;
        }
    }
    const FileWrite written = WriteFileAtomic(path_, working.bytes, FileKind::Document);
    if (!written.ok) {
        backupPending_ = markBefore;
        result.error = written.error;
        return result;
    }
    result.saved = true;
    // The saved state is the new base of the edits that follow, and of the next look at the disk.
    const DocumentState state = StateOf(working);
    WriteFileAtomic(RecordPath(), RecordText(path_, state), FileKind::Record);
    seen_ = std::make_unique<Seen>(Seen{path_, StampOf(path_), state});
    return result;
}

bool DocumentFile::ReplaceWorkingCopy(const std::string& bytes, std::string* error) {
    Settle();
    const FileWrite written = WriteFileAtomic(workingCopy_, bytes, FileKind::WorkingCopy);
    if (!written.ok) {
        if (error) *error = written.error;
        return false;
    }
    backupPending_ = true;
    return true;
}

namespace {

// Two regular files of different sizes differ without a byte read; otherwise both are mapped
// and compared where they lie, never copied. A file that cannot be read reads as empty.
bool FilesDiffer(const std::string& a, const FileStamp& aStamp, const std::string& b,
                 const FileStamp& bStamp) {
    if (aStamp.kind == FileStamp::Kind::File && bStamp.kind == FileStamp::Kind::File &&
        aStamp.size != bStamp.size)
        return true;
    return ReadWholeFile(a, {.into = ReadInto::Mapped}).View() !=
           ReadWholeFile(b, {.into = ReadInto::Mapped}).View();
}

} // namespace

bool DocumentFile::DiffersFromWorkingCopy() const {
    return FilesDiffer(workingCopy_, StampOf(workingCopy_), path_, StampOf(path_));
}

bool DocumentFile::ShownAsModified() const {
    // Both files are only ever replaced or rewritten, which moves their stamps (a rename over a
    // path brings another file, a write its change time): unmoved stamps keep the last answer.
    // The stamps are taken before the comparison, so a change during it is compared next time.
    const FileStamp working = StampOf(workingCopy_);
    const FileStamp document = StampOf(path_);
    if (!shown_ || shown_->working != working || shown_->document != document)
        shown_ = ShownComparison{working, document, FilesDiffer(workingCopy_, working, path_, document)};
    return shown_->differs;
}

void DocumentFile::RemoveWorkingCopy() const {
    Settle();
    RemoveFile(workingCopy_);
    RemoveFile(RecordPath());
}

DocumentFile::Leftover DocumentFile::FindLeftover(const std::string& path) const {
    Settle();
    Leftover leftover;
    const FileRead working = ReadWholeFile(workingCopy_);
    if (working.status != FileRead::Status::Ok) return leftover;
    const std::optional<Record> record = ParseRecord(ReadWholeFile(RecordPath()).bytes);
    const FileRead current = ReadWholeFile(record ? record->document : path);
    // A working copy that equals its document, as loaded or as it is now, holds no edits.
    if (current.status == FileRead::Status::Ok && current.bytes == working.bytes) return leftover;
    if (record && StateOf(working, record->version) == record->state) return leftover;
    if (!record) {
        if (current.status == FileRead::Status::Missing && working.bytes.empty()) return leftover;
        leftover.kind = Leftover::Kind::Unclaimed;
        return leftover;
    }
    leftover.document = record->document;
    leftover.documentChanged = StateOf(current, record->version) != record->state;
    leftover.kind = record->document == path ? Leftover::Kind::Edits : Leftover::Kind::OtherDocument;
    return leftover;
}

DocumentFile::LoadResult DocumentFile::Recover(const std::string& path) {
    Settle();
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
    // The start warned of a change made meanwhile, and the user recovered the edits over it:
    // a save asks about changes after this moment, not about that one again.
    const SteadyRead now = ReadSteadily(path);
    if (now.unsteady)
        seen_.reset();
    else
        seen_ = std::make_unique<Seen>(Seen{path, now.stamp, StateOf(now.read)});
    result.status =
        document.status == FileRead::Status::Missing ? LoadResult::Status::New : LoadResult::Status::Loaded;
    result.content = std::move(working);
    return result;
}

std::string DocumentFile::KeepAside(const std::string& document, std::string* error) {
    Settle();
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
