// SPDX-License-Identifier: MIT
// Environment, system error and date helpers. The date comes from one replaceable clock so
// that backup stamps can be fixed in tests; the tick count always comes from the system. The
// local time and the error texts are asked of the platform layer (system_info).
#include "support/environment.h"

#include "file_io/system_info.h"
#include "support/text.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<LocalTime()>& TestClock() {
    static std::function<LocalTime()> clock;
    return clock;
}

uint32_t TickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // Wraps after about 49.7 days, as a 32-bit millisecond count does.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

std::string EnvironmentValue(const std::string& name) {
    if (name.empty()) return {};
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string ExpandEnvRefs(std::string_view text) {
    std::string result(text);
    // References are found in the input only; each one is replaced everywhere in the result.
    size_t open = text.find('%');
    while (open != std::string_view::npos) {
        const size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) break; // an unpaired last percent sign stays as it is
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::string reference = "%" + std::string(name) + "%";
        ReplaceAllText(reference, EnvironmentValue(std::string(name)), result);
        open = text.find('%', close + 1);
    }
    return result;
}

std::string SystemErrorText(int32_t code) {
    std::string message = SystemMessage(code);
    if (message.size() > 255) message.resize(255);
    while (!message.empty() && (static_cast<unsigned char>(message.back()) < '!' || message.back() == '.'))
        message.pop_back();
    return message;
}

TDateTimeStr GetDateTimeStr() {
    std::function<LocalTime()> clock;
    {
        std::lock_guard lock(ClockMutex());
        clock = TestClock();
    }
    const LocalTime now = clock ? clock() : CurrentLocalTime();
    TDateTimeStr result;
    const std::string year = std::to_string(now.year);
    result.date = TwoDigits(now.day) + "." + TwoDigits(now.month) + "." + year;
    result.time = TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
    result.milliseconds = std::to_string(now.millisecond);
    // The year part is the third and fourth characters of the plain year text.
    result.stamp = (year.size() > 2 ? year.substr(2, 2) : std::string()) + TwoDigits(now.month) +
                   TwoDigits(now.day) + TwoDigits(now.hour) + TwoDigits(now.minute) + TwoDigits(now.second);
    result.tickCount = TickCount();
    return result;
}

void SetClockForTesting(std::function<LocalTime()> clock) {
    std::lock_guard lock(ClockMutex());
    TestClock() = std::move(clock);
}
