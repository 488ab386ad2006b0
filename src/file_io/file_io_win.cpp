// SPDX-License-Identifier: MIT
// Files on Windows: the same guarantees through the Win32 file calls. Paths arrive as UTF-8 and
// are handed on as UTF-16. A replacement writes a temporary file beside the target, opened
// without sharing for delete, and moves it over the target with MoveFileExW (REPLACE_EXISTING,
// plus WRITE_THROUGH after FlushFileBuffers for ToDisk, and for Behind, which is not written behind
// here). There is no read lease: a
// mapped read is always a read into a buffer.
#include "file_io/file_changes.h"
#include "file_io/file_io.h"
#include "file_io/mode_word_open.h"
#include "file_io/win_text.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <share.h>
#include <sys/stat.h>
#include <utility>

namespace {

std::string Reason(DWORD code) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = text ? Utf8Text(text) : std::string("error ") + std::to_string(code);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return reason;
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    HANDLE get() const { return h_; }
    bool Close() {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return CloseHandle(h) != 0;
    }

private:
    HANDLE h_;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Opens a plain disk file for reading; a device, pipe or folder is refused.
FileRead::Status OpenForReading(const std::string& path, HANDLE& out, size_t& size, std::string* error) {
    HANDLE h = CreateFileW(WideText(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (error) *error = Reason(code);
        // A missing folder on the way means a missing file, as it does on Linux.
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? FileRead::Status::Missing
                                                                            : FileRead::Status::Failed;
    }
    out = h;
    LARGE_INTEGER length{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &length)) {
        if (error) *error = "Not a regular file";
        return FileRead::Status::Failed;
    }
    size = static_cast<size_t>(length.QuadPart);
    return FileRead::Status::Ok;
}

std::optional<size_t> ReadUpTo(HANDLE h, char* buffer, size_t size) {
    size_t filled = 0;
    while (filled < size) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - filled, 1u << 30));
        if (!ReadFile(h, buffer + filled, chunk, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        filled += got;
    }
    return filled;
}

} // namespace

FileRead::FileRead(FileRead&& other) noexcept
    : status(other.status), bytes(std::move(other.bytes)), error(std::move(other.error)),
      buffer_(std::move(other.buffer_)), data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)), lease_(std::exchange(other.lease_, -1)),
      stamp_(std::exchange(other.stamp_, {})) {}

FileRead& FileRead::operator=(FileRead&& other) noexcept {
    if (this != &other) {
        Release();
        status = other.status;
        bytes = std::move(other.bytes);
        error = std::move(other.error);
        buffer_ = std::move(other.buffer_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        lease_ = std::exchange(other.lease_, -1);
        stamp_ = std::exchange(other.stamp_, {});
    }
    return *this;
}

FileRead::~FileRead() {
    Release();
}

bool FileRead::LeaseHeld() const {
    return false; // no read lease here
}

void FileRead::Release() {
    buffer_.reset();
    data_ = nullptr;
    size_ = 0;
    bytes = std::string();
    stamp_ = {};
}

FileRead ReadWholeFile(const std::string& path, const ReadOptions& options) {
    FileRead result;
    HANDLE raw = INVALID_HANDLE_VALUE;
    size_t size = 0;
    result.status = OpenForReading(path, raw, size, &result.error);
    const Handle h(raw);
    if (result.status != FileRead::Status::Ok) return result;
    size = std::min(size, options.maxBytes);
    // Into a buffer left uninitialised: the read fills it, and a zero fill would cost as much as
    // a scan of the bytes. There is no read lease here, so a mapped read is a read too.
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    const auto filled = ReadUpTo(h.get(), buffer.get(), size);
    if (!filled) {
        result.status = FileRead::Status::Failed;
        result.error = Reason(GetLastError());
        return result;
    }
    result.error.clear();
    if (options.into == ReadInto::Text) {
        result.bytes.assign(buffer.get(), *filled);
        return result;
    }
    result.buffer_ = std::move(buffer);
    result.data_ = result.buffer_.get();
    result.size_ = *filled;
    return result;
}

FileWrite WriteFileAtomic(const std::string& path, std::string_view bytes, const WritePolicy& policy) {
    return WritePiecesAtomic(path, {bytes}, policy);
}

// Nothing is written behind here: Flush::Behind is flushed as ToDisk.
bool WaitForWritesBehind() {
    return true;
}

FileWrite WritePiecesAtomic(const std::string& path, std::initializer_list<std::string_view> pieces,
                            const WritePolicy& policy, const FileRead* /*source*/) {
    CountFileChange({path});
    const bool flush = policy.flush != Flush::None;
    FileWrite result;
    // Follow: a link (reparse point) is written through by resolving its final path first.
    std::wstring target = WideText(path);
    if (policy.links == Links::Follow) {
        Handle probe(CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (probe.get() != INVALID_HANDLE_VALUE) {
            std::wstring finalPath(32768, L'\0');
            const DWORD n = GetFinalPathNameByHandleW(
                probe.get(), finalPath.data(), static_cast<DWORD>(finalPath.size()), FILE_NAME_NORMALIZED);
            if (n > 0 && n < finalPath.size()) target.assign(finalPath.data(), n);
        }
    }
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        result.error = Reason(ERROR_DIRECTORY);
        return result;
    }
    // The read-only attribute is what "the owner may not write it" means here.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
        result.error = Reason(ERROR_ACCESS_DENIED);
        return result;
    }
    static std::atomic<unsigned> counter{0};
    const std::wstring folder = WideText(FolderOf(Utf8Text(target)));
    std::wstring tempName;
    HANDLE raw = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && raw == INVALID_HANDLE_VALUE; ++attempt) {
        const unsigned n =
            (GetCurrentProcessId() * 7919u + counter++ * 104729u + GetTickCount()) % 2176782336u;
        std::wstring letters;
        for (unsigned v = n, i = 0; i < 6; ++i, v /= 36)
            letters += L"0123456789abcdefghijklmnopqrstuvwxyz"[v % 36];
        tempName = folder + L"\\.filter_cfg-" + letters;
        // No sharing: the clean-up of leftovers cannot take a file that is being written.
        raw = CreateFileW(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
        if (raw == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (raw == INVALID_HANDLE_VALUE) {
        result.error = Reason(GetLastError());
        return result;
    }
    Handle file(raw);
    bool ok = true;
    for (std::string_view piece : pieces) {
        while (ok && !piece.empty()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(piece.size(), 1u << 30));
            ok = WriteFile(file.get(), piece.data(), chunk, &written, nullptr) != 0;
            piece.remove_prefix(written);
        }
    }
    if (ok && flush) ok = FlushFileBuffers(file.get()) != 0;
    DWORD code = ok ? 0 : GetLastError();
    if (!file.Close() && !code) code = GetLastError();
    DWORD flags = MOVEFILE_REPLACE_EXISTING;
    if (flush) flags |= MOVEFILE_WRITE_THROUGH;
    if (!code && !MoveFileExW(tempName.c_str(), target.c_str(), flags)) code = GetLastError();
    if (code) {
        DeleteFileW(tempName.c_str());
        result.error = Reason(code);
        return result;
    }
    // What a write behind left to rebuild an earlier content of this file (on a system that
    // writes behind) must never be taken for this content.
    const WriteBehindPaths left = WriteBehindPathsOf(Utf8Text(target));
    DeleteFileW(WideText(left.replaced).c_str());
    DeleteFileW(WideText(left.record).c_str());
    result.ok = true;
    return result;
}

FileWrite FlushFile(const std::string& path) {
    FileWrite result;
    Handle file(CreateFileW(WideText(path).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE || !FlushFileBuffers(file.get())) {
        result.error = Reason(GetLastError());
        return result;
    }
    // The folder too, where the file system lets it be flushed, so the file keeps its name.
    Handle folder(CreateFileW(WideText(FolderOf(path)).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (folder.get() != INVALID_HANDLE_VALUE) (void)FlushFileBuffers(folder.get());
    result.ok = true;
    return result;
}

FileWrite CopyFileAtomic(const std::string& from, const std::string& to, WritePolicy policy) {
    const FileRead source = ReadWholeFile(from);
    if (source.status != FileRead::Status::Ok) return FileWrite{false, source.error};
    return WriteFileAtomic(to, source.bytes, policy);
}

bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view prefix = ".filter_cfg-";
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((WideText(folder) + L"\\.filter_cfg-*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        const std::string name = Utf8Text(entry.cFileName);
        // A file still open for writing refuses the delete: only leftovers go.
        if (IsTemporaryName(name) && !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            DeleteFileW((WideText(folder) + L"\\" + entry.cFileName).c_str()))
            ++removed;
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return removed;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<unsigned> PermissionBits(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
}

bool MakeFolder(const std::string& path, std::string* error, unsigned) {
    if (CreateDirectoryW(WideText(path).c_str(), nullptr) || FolderExists(path)) return true;
    if (error) *error = Reason(GetLastError());
    return false;
}

std::optional<std::string> ResolveFolderPart(const std::string& path) {
    // Windows folds "." and ".." as text before it looks at the disk, so its full path name is
    // the path it opens.
    const std::wstring wide = WideText(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return std::nullopt;
    full.resize(length);
    return Utf8Text(full);
}

bool SetPermissionBits(const std::string& path, unsigned mode) {
    // Only the read-only attribute stands for permission bits here.
    const std::wstring wide = WideText(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    const DWORD wanted =
        (mode & 0200) ? attributes & ~DWORD(FILE_ATTRIBUTE_READONLY) : attributes | FILE_ATTRIBUTE_READONLY;
    return wanted == attributes || SetFileAttributesW(wide.c_str(), wanted) != 0;
}

bool RemoveFile(const std::string& path) {
    CountFileChange({path});
    return DeleteFileW(WideText(path).c_str()) != 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    CountFileChange({from, to});
    return MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), 0) != 0;
}

int OpenFileMode(const std::string& path, uint16_t mode) {
    // The mode word follows the same rules as on Linux; its access, creation and delete-at-close
    // bits map to the C runtime's flags, and the handle is a CRT descriptor like the Linux one.
    int flags = _O_BINARY | _O_NOINHERIT;
    if (mode & 0x0004) {
        // A private temporary file: created new, removed again when closed.
        flags |= _O_RDONLY | _O_CREAT | _O_EXCL | _O_TEMPORARY;
    } else {
        const bool read = mode & 0x0001;
        const bool ruleA = mode & 0x0008;
        const bool ruleB = mode & 0x0010;
        const bool write = (mode & 0x0002) || ruleB;
        flags |= read && write ? _O_RDWR : write ? _O_WRONLY : _O_RDONLY;
        if (!(mode & 0x0020)) {
            if (!write && ruleA) return -1; // no creation rule matches this word
            if (write && !ruleA && !ruleB)
                flags |= _O_CREAT;
            else if (write && ruleA && !ruleB)
                flags |= _O_CREAT | _O_EXCL;
            else if (write && !ruleA && ruleB)
                flags |= _O_CREAT | _O_TRUNC;
            else if (write && ruleA && ruleB)
                flags |= _O_TRUNC;
        }
        if (mode & 0x0800) flags |= _O_TEMPORARY;
        if (mode & 0x0400)
            flags |= _O_SEQUENTIAL;
        else if (mode & 0x0200)
            flags |= _O_RANDOM;
    }
    if (path.empty() || FolderExists(path)) return -1;
    int handle = -1;
    if (_wsopen_s(&handle, WideText(path).c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) return -1;
    if (handle == 0) {
        // 0 reads as "already closed" to CloseFileHandle; move the file to another number (the
        // system handle is duplicated, so a delete-at-close file stays until that one closes).
        const int moved = _dup(handle);
        _close(handle);
        if (moved == -1) return -1;
        handle = moved;
    }
    return handle;
}

bool CloseFileHandle(int& handle) {
    if (handle == -1 || handle == 0) return false;
    const bool closed = _close(handle) == 0;
    handle = 0;
    return closed;
}

std::string ExecutableFile() {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return Utf8Text(buffer.substr(0, n));
        buffer.resize(buffer.size() * 2);
    }
}
