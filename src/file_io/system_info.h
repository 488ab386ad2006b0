// SPDX-License-Identifier: MIT
// The two things the core asks of the system besides its files: the local date and time now,
// and the system's own text for an error code. Standard C++ plus the system's calls, below
// `support` in the file unit's target; system_info_linux.cpp beside system_info_win.cpp.
#pragma once

#include <cstdint>
#include <string>

// A local date and time as a calendar and a clock show it: month and day from 1, hour 0-23.
struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};

// The local date and time now, in the system's time zone.
LocalTime CurrentLocalTime();
// The system's message for an error code (an errno value on Linux, a system error code on
// Windows) as the system gives it, line breaks and dots included; never fails.
std::string SystemMessage(int32_t code);
