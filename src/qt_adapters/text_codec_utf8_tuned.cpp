// SPDX-License-Identifier: MIT
// The UTF-8 check, tuned: runs of ASCII, nearly all of a configuration file, are passed 32 and
// then 8 bytes per step (a word without a high bit holds ASCII only); each other character is
// checked as the plain pass checks it (Utf8SequenceAt). It gives exactly what the plain pass
// (IsValidUtf8Plain in text_codec.cpp) gives; the text codec's unit tests compare the two.
//
// Why it is kept (the 34 MB document of 100,000 generated groups, -O2, one run, 2-core machine
// under load): plain 22-26 ms, tuned 1.4 ms; the check runs once over the whole document at
// every start and every open.
#include "qt_adapters/text_codec.h"

#include "support/text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t WordAt(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

} // namespace

bool TextCodec::IsValidUtf8(std::string_view s) {
    const char* const data = s.data();
    const size_t size = s.size();
    size_t i = 0;
    while (i < size) {
        while (size - i >= 32 &&
               ((WordAt(data + i) | WordAt(data + i + 8) | WordAt(data + i + 16) | WordAt(data + i + 24)) &
                kHighBits) == 0)
            i += 32;
        while (size - i >= 8) {
            const std::uint64_t high = WordAt(data + i) & kHighBits;
            if (high != 0) {
                // Straight to the first byte with its high bit set: the lowest in memory, which
                // is the word's lowest byte on a little-endian machine and its highest otherwise.
                if constexpr (std::endian::native == std::endian::little)
                    i += static_cast<size_t>(std::countr_zero(high)) / 8;
                break;
            }
            i += 8;
        }
        if (i >= size) break;
        if (static_cast<unsigned char>(data[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}
