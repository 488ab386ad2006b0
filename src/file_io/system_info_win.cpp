// SPDX-License-Identifier: MIT
// The local time and error texts on Windows: GetLocalTime and the system's message table.
#include "file_io/system_info.h"

#include <windows.h>

LocalTime CurrentLocalTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::string SystemMessage(int32_t code) {
    // In the user's default language, as UTF-8 like every other text this port hands on.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message;
    if (text && length > 0) {
        const int size = static_cast<int>(length);
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
        message.assign(static_cast<size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, size, message.data(), bytes, nullptr, nullptr);
    }
    LocalFree(text);
    return message.empty() ? "Unknown error " + std::to_string(code) : message;
}
