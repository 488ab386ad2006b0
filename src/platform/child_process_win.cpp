// SPDX-License-Identifier: MIT
// The message stream is a pair of anonymous pipes: standard input is polled with PeekNamedPipe,
// so a read never waits. Windows has no death signal for a parent; a thread waits on the
// parent's process handle and ends this process the moment the parent ends.
#include "platform/child_process.h"

#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <io.h>

namespace {

DWORD ParentProcessId() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    const DWORD self = GetCurrentProcessId();
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == self) {
            parent = entry.th32ParentProcessID;
            break;
        }
    CloseHandle(snapshot);
    return parent;
}

uint64_t CreationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

DWORD WINAPI EndWhenSignalled(void* parent) {
    WaitForSingleObject(static_cast<HANDLE>(parent), INFINITE);
    TerminateProcess(GetCurrentProcess(), 1);
    return 0;
}

} // namespace

bool EndWithParent() {
    const DWORD parentId = ParentProcessId();
    HANDLE parent =
        parentId ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, parentId) : nullptr;
    if (!parent) return false;
    // A process id is reused once its process ended: a "parent" younger than this process is
    // some other process, and the real one is gone.
    if (WaitForSingleObject(parent, 0) == WAIT_OBJECT_0 ||
        CreationTime(parent) > CreationTime(GetCurrentProcess())) {
        CloseHandle(parent);
        return false;
    }
    HANDLE watcher = CreateThread(nullptr, 0, EndWhenSignalled, parent, 0, nullptr);
    if (!watcher) {
        CloseHandle(parent);
        return false;
    }
    CloseHandle(watcher);
    return true;
}

std::optional<MessageStreamEnds> TakeStandardStreams() {
    const HANDLE self = GetCurrentProcess();
    HANDLE out = nullptr;
    // A copy that processes started later do not inherit; the runtime's standard output is
    // then pointed at standard error, which also closes its own handle of the original.
    if (!DuplicateHandle(self, GetStdHandle(STD_OUTPUT_HANDLE), self, &out, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return std::nullopt;
    std::fflush(stdout);
    if (_dup2(_fileno(stderr), _fileno(stdout)) != 0 ||
        !SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE))) {
        CloseHandle(out);
        return std::nullopt;
    }
    return MessageStreamEnds{reinterpret_cast<intptr_t>(GetStdHandle(STD_INPUT_HANDLE)),
                             reinterpret_cast<intptr_t>(out)};
}

int64_t ReadArrived(intptr_t in, char* buffer, size_t size) {
    const HANDLE pipe = reinterpret_cast<HANDLE>(in);
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return 0;
    if (available == 0) return -1;
    DWORD read = 0;
    const DWORD wanted = available < size ? available : static_cast<DWORD>(size);
    if (!ReadFile(pipe, buffer, wanted, &read, nullptr) || read == 0) return 0;
    return read;
}

bool WriteAll(intptr_t out, const char* data, size_t size) {
    const HANDLE pipe = reinterpret_cast<HANDLE>(out);
    while (size > 0) {
        const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(pipe, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}
