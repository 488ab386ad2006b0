// Path and file helpers on POSIX. Opening never blocks (a FIFO or device in place of a file
// cannot hang the caller), never hands out descriptor 0 (which CloseFileHandle treats as
// closed), and refuses folders, so a folder never reads as an empty file.
#include "support/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace {

constexpr std::string_view kFolderDelimiters = "\\/:";

// Files opened with a delete-on-close bit, unlinked by CloseFileHandle.
std::mutex& DeleteOnCloseMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<int, std::string>& DeleteOnClose() {
    static std::map<int, std::string> files;
    return files;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Open flags for a mode word, or nothing for a word that names no creation rule.
struct OpenPlan {
    int flags = 0;
    mode_t permissions = 0666;
    bool deleteOnClose = false;
    int advice = POSIX_FADV_NORMAL;
};

bool PlanOpen(uint16_t mode, OpenPlan& plan) {
    plan.flags = O_CLOEXEC | O_NONBLOCK;
    if (mode & 0x0004) {
        // A private temporary file: created new, removed again when closed.
        plan.flags |= O_RDONLY | O_CREAT | O_EXCL;
        plan.permissions = 0600;
        plan.deleteOnClose = true;
        return true;
    }
    const bool read = mode & 0x0001;
    const bool ruleA = mode & 0x0008;
    const bool ruleB = mode & 0x0010;
    const bool write = (mode & 0x0002) || ruleB;
    if (read && write)
        plan.flags |= O_RDWR;
    else if (write)
        plan.flags |= O_WRONLY;
    else if (read)
        plan.flags |= O_RDONLY;
    else
        plan.flags |= O_PATH; // no access asked: the handle only proves that the file is there

    if (!(mode & 0x0020)) {
        if (!write && ruleA) return false; // no creation rule matches this word
        if (write && !ruleA && !ruleB)
            plan.flags |= O_CREAT;
        else if (write && ruleA && !ruleB)
            plan.flags |= O_CREAT | O_EXCL;
        else if (write && !ruleA && ruleB)
            plan.flags |= O_CREAT | O_TRUNC;
        else if (write && ruleA && ruleB)
            plan.flags |= O_TRUNC;
    }
    plan.deleteOnClose = mode & 0x0800;
    if (mode & 0x0400)
        plan.advice = POSIX_FADV_SEQUENTIAL;
    else if (mode & 0x0200)
        plan.advice = POSIX_FADV_RANDOM;
    return true;
}

bool IsPresentFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

} // namespace

int LastDelimiterPos(std::string_view set, std::string_view text) {
    const size_t at = text.find_last_of(set);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string PathOfFile(std::string_view path) {
    return std::string(path.substr(0, LastDelimiterPos(kFolderDelimiters, path)));
}

std::string NameOfFile(std::string_view path) {
    return std::string(path.substr(LastDelimiterPos(kFolderDelimiters, path)));
}

std::string ExtOfFile(std::string_view path) {
    const int at = LastDelimiterPos(".\\/:", path);
    if (at > 0 && path[at - 1] == '.') return std::string(path.substr(at - 1));
    return {};
}

std::string FullPathOf(std::string_view path) {
    if (path.empty()) return {};
    std::string whole;
    if (path.front() == '/') {
        whole = path;
    } else {
        whole = CurrentFolder();
        if (whole.empty()) return {};
        whole += '/';
        whole += path;
    }
    // Lexical, like the platform's full-path function: "." and ".." are folded, symbolic links
    // are not resolved, and a trailing '/' stays.
    std::vector<std::string_view> parts;
    const std::string_view view = whole;
    size_t from = 0;
    while (from <= view.size()) {
        size_t to = view.find('/', from);
        if (to == std::string_view::npos) to = view.size();
        const std::string_view part = view.substr(from, to - from);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        from = to + 1;
    }
    std::string result;
    for (std::string_view part : parts) {
        result += '/';
        result += part;
    }
    if (result.empty() || path.back() == '/') result += '/';
    return result;
}

bool FileIsReadable(const std::string& path) {
    int handle = OpenFileMode(path, 0x0041);
    if (handle == -1) return false;
    CloseFileHandle(handle);
    return true;
}

int OpenFileMode(const std::string& path, uint16_t mode) {
    OpenPlan plan;
    if (path.empty() || !PlanOpen(mode, plan)) return -1;
    int handle = open(path.c_str(), plan.flags, plan.permissions);
    if (handle == -1) return -1;
    struct stat info;
    if (fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(handle);
        return -1;
    }
    if (handle == 0) {
        // 0 reads as "already closed" to CloseFileHandle; move the file to a higher number.
        const int moved = fcntl(handle, F_DUPFD_CLOEXEC, 3);
        close(handle);
        if (moved == -1) return -1;
        handle = moved;
    }
    if (!(plan.flags & O_PATH)) {
        // Non-blocking was only for the open itself; reads and writes block as usual.
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
        posix_fadvise(handle, 0, 0, plan.advice);
    }
    if (plan.deleteOnClose) {
        std::lock_guard lock(DeleteOnCloseMutex());
        DeleteOnClose()[handle] = path;
    }
    return handle;
}

bool CloseFileHandle(int& handle) {
    if (handle == -1 || handle == 0) return false;
    std::string unlinkPath;
    {
        std::lock_guard lock(DeleteOnCloseMutex());
        auto& files = DeleteOnClose();
        if (auto found = files.find(handle); found != files.end()) {
            unlinkPath = std::move(found->second);
            files.erase(found);
        }
    }
    const bool closed = close(handle) == 0;
    if (!unlinkPath.empty()) unlink(unlinkPath.c_str());
    handle = 0;
    return closed;
}

std::string ReadFileText(const std::string& path, int64_t offset, int64_t count) {
    int handle = OpenFileMode(path, 0x0461);
    if (handle == -1) return {};
    struct stat info;
    if (fstat(handle, &info) != 0) {
        CloseFileHandle(handle);
        return {};
    }
    int64_t wanted = info.st_size;
    if (offset >= 0 && lseek(handle, static_cast<off_t>(offset), SEEK_SET) == -1) {
        CloseFileHandle(handle);
        return {};
    }
    if (count >= 0) wanted = count;
    std::string result;
    // Reserve only what the file can give, so a huge count never allocates memory up front.
    const int64_t available = info.st_size - (offset > 0 ? offset : 0);
    if (available > 0) result.reserve(static_cast<size_t>(wanted < available ? wanted : available));
    char buffer[65536];
    while (static_cast<int64_t>(result.size()) < wanted) {
        const int64_t left = wanted - static_cast<int64_t>(result.size());
        const ssize_t got =
            read(handle, buffer, static_cast<size_t>(left < int64_t(sizeof buffer) ? left : sizeof buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.append(buffer, static_cast<size_t>(got));
    }
    CloseFileHandle(handle);
    return result;
}

std::string FindFileOnPath(const std::string& path) {
    if (FileIsReadable(path)) return path;
    const std::string name = NameOfFile(path);
    if (name.empty()) return {};
    std::vector<std::string> folders;
    if (const std::string program = ProgramFolder(); !program.empty()) folders.push_back(program);
    folders.push_back(CurrentFolder() + '/');
    if (const char* value = std::getenv("PATH")) {
        std::string_view rest = value;
        while (true) {
            const size_t colon = rest.find(':');
            std::string folder(rest.substr(0, colon));
            // An empty entry of PATH names the current folder.
            folders.push_back(folder.empty() ? CurrentFolder() + '/' : folder + '/');
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const std::string& folder : folders) {
        const std::string candidate = folder + name;
        if (IsPresentFile(candidate)) return FullPathOf(candidate);
    }
    return {};
}

std::string ProgramFolder() {
    std::vector<char> buffer(4096);
    while (true) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size()) {
            const std::string exe(buffer.data(), static_cast<size_t>(length));
            return exe.substr(0, exe.rfind('/') + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}
