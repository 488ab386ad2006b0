// SPDX-License-Identifier: MIT
// The process environment block, which a module reads with GetEnvironmentVariable; the C
// runtime's copy of it is not what a plugin sees, so it is bypassed.
#include "platform/process_environment.h"

#include "file_io/win_text.h"

void SetEnvironmentValue(const std::string& name, const std::string& value) {
    // An empty text, not a null pointer: a null one would remove the variable.
    SetEnvironmentVariableW(WideText(name).c_str(), WideText(value).c_str());
}

std::string ReadEnvironmentValue(const std::string& name) {
    const std::wstring wide = WideText(name);
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) return {};
        if (length < value.size()) {
            value.resize(length);
            return Utf8Text(value);
        }
        value.resize(length);
    }
}
