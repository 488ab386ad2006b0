// SPDX-License-Identifier: MIT
#include "platform/module_loader.h"

#include "file_io/win_text.h"

#include <filesystem>

void* LoadModule(const std::string& path, std::string& reason) {
    // An absolute path, so the loader never searches its own folders for a bare name.
    std::error_code ec;
    const std::wstring wide = WideText(path);
    const std::wstring absolute = std::filesystem::absolute(wide, ec).wstring();
    // Critical-error boxes are suppressed during the load and the error mode restored after.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryW((ec ? wide : absolute).c_str());
    const DWORD code = module ? 0 : GetLastError();
    SetErrorMode(previous);
    if (!module) {
        wchar_t* text = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        reason = std::to_string(code) + " " + (text ? Utf8Text(text) : std::string());
        LocalFree(text);
    }
    return module;
}

void* ModuleEntry(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
