// SPDX-License-Identifier: MIT
// The local time and error texts on Linux: the C library's thread-safe calls.
#include "file_io/system_info.h"

#include <chrono>
#include <cstring>
#include <ctime>

namespace {

// strerror_r comes in two forms: the GNU one returns the text (a static one or the buffer), the
// POSIX one fills the buffer and returns 0. Either call resolves to one of these.
[[maybe_unused]] const char* Chosen(const char* text, const char*) {
    return text;
}
[[maybe_unused]] const char* Chosen(int result, const char* buffer) {
    return result == 0 ? buffer : "Unknown error";
}

} // namespace

LocalTime CurrentLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millisecond =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    tm local{};
    // Only a time beyond the range of tm fails; the universal time then stands in for it.
    if (!localtime_r(&seconds, &local)) gmtime_r(&seconds, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(millisecond)};
}

std::string SystemMessage(int32_t code) {
    char buffer[512] = {};
    return Chosen(strerror_r(code, buffer, sizeof buffer), buffer);
}
