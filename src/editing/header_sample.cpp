// SPDX-License-Identifier: MIT
#include "editing/header_sample.h"

#include "support/text.h"

std::string EncodeHeaderSample(std::string_view sample) {
    bool binary = false;
    for (const char c : sample) {
        const auto byte = static_cast<unsigned char>(c);
        // Any byte below 32 other than CR and LF, a TAB or a NUL among them, turns the whole
        // sample into hex; bytes from 127 up stay as text.
        if (byte < 32 && byte != '\r' && byte != '\n') binary = true;
    }
    std::string line;
    if (binary) {
        line = "%hex%";
        for (const char c : sample)
            line += HexText(static_cast<unsigned char>(c));
        return line + " *";
    }
    for (const char c : sample)
        line += (c == '\r' || c == '\n') ? '*' : c;
    return line + "*";
}
