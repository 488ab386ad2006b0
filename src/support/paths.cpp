// SPDX-License-Identifier: MIT
// Path helpers. The handles that FileIsReadable opens and the bytes that ReadFileText gives come
// from the file unit (which never blocks on a FIFO and refuses folders); everything else here is
// standard C++.
#include "support/paths.h"

#include "file_io/file_io.h"
#include "file_io/mode_word_open.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Backslash and colon count as folder delimiters alongside slash.
constexpr std::string_view kFolderDelimiters = "\\/:";

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

bool IsPresentFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace

// Gives one past the last byte of `set` in `text`, or 0 when none occurs, so it can be used
// directly as a substring bound.
int LastDelimiterPos(std::string_view set, std::string_view text) {
    const size_t at = text.find_last_of(set);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// "a/b/c.txt" gives "a/b/" with its delimiter kept; a bare name gives "".
std::string PathOfFile(std::string_view path) {
    return std::string(path.substr(0, LastDelimiterPos(kFolderDelimiters, path)));
}

std::string NameOfFile(std::string_view path) {
    return std::string(path.substr(LastDelimiterPos(kFolderDelimiters, path)));
}

// The dot must follow every folder delimiter: "a/b.txt" gives ".txt", while "a.b/c" gives ""
// because the slash comes last.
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
    // The `<=` admits the empty part after a trailing '/'. With current folder /x, "a/../b/."
    // yields the parts x, a, then pops a, then b, giving "/x/b".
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
    // A path that folds away entirely, such as "/..", gives "/".
    if (result.empty() || path.back() == '/') result += '/';
    return result;
}

bool FileIsReadable(const std::string& path) {
    int handle = OpenFileMode(path, 0x0041);
    if (handle == -1) return false;
    CloseFileHandle(handle);
    return true;
}

std::string ReadFileText(const std::string& path, int64_t offset, int64_t count) {
    // A negative offset reads from the start, and a negative count leaves no limit. Offset 10 with
    // count 5 reads at most 15 bytes and drops the first 10; an offset at or past the end of what
    // was read gives "".
    const std::size_t from = offset > 0 ? static_cast<std::size_t>(offset) : 0;
    // Only the bytes up to the end of the part are read; a huge count allocates nothing up front.
    ReadOptions options;
    if (count >= 0)
        options.maxBytes = static_cast<std::size_t>(count) > SIZE_MAX - from
                               ? SIZE_MAX
                               : from + static_cast<std::size_t>(count);
    FileRead read = ReadWholeFile(path, options);
    if (read.status != FileRead::Status::Ok || from >= read.bytes.size()) return {};
    read.bytes.erase(0, from);
    return std::move(read.bytes);
}

// Lookup order: the path as given if it opens, then the program's folder, the current folder, then
// each PATH entry. Folder candidates only need to exist and not be folders, and the one found is
// returned as a full path.
std::string FindFileOnPath(const std::string& path) {
    if (FileIsReadable(path)) return path;
    const std::string name = NameOfFile(path);
    if (name.empty()) return {};
    std::vector<std::string> folders;
    if (const std::string program = ProgramFolder(); !program.empty()) folders.push_back(program);
    folders.push_back(CurrentFolder() + '/');
    // PATH is split on ':'; "a::b" yields a/, the current folder, and b/.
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
    const std::string exe = ExecutableFile();
    // When the name holds no '/', rfind's npos plus one wraps to 0 and the result is empty;
    // otherwise the folder keeps its trailing '/', so a file name can be appended directly.
    return exe.empty() ? exe : exe.substr(0, exe.rfind('/') + 1);
}
