// SPDX-License-Identifier: MIT
// Environment, system error and date helpers.
#pragma once

#include "file_io/system_info.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

std::string EnvironmentValue(const std::string& name);
std::string ExpandEnvRefs(std::string_view text);
std::string SystemErrorText(int32_t code);

struct TDateTimeStr {
    std::string date;         // 05.03.2024
    std::string time;         // 14:07:09
    std::string milliseconds; // 45
    std::string stamp;        // 240305140709
    uint32_t tickCount = 0;   // milliseconds since the system started
};

// GetDateTimeStr formats a LocalTime (platform/system_info.h); the clock seam returns one.
TDateTimeStr GetDateTimeStr();
// Replaces the clock (tests); an empty function restores the system clock.
void SetClockForTesting(std::function<LocalTime()> clock);
