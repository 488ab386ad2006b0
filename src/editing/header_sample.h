// SPDX-License-Identifier: MIT
// A header pattern line made from the first bytes of a sample file.
#pragma once

#include <string>
#include <string_view>

// How many bytes of a sample file make a header pattern.
inline constexpr int kHeaderSampleSize = 21;

// Text form (the bytes, each CR and LF as "*", then "*") unless a byte below 32 other than CR
// and LF occurs; then "%hex%", each byte in lower-case hexadecimal without leading zeros, " *".
std::string EncodeHeaderSample(std::string_view sample);
