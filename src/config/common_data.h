// SPDX-License-Identifier: MIT
// The values of the common and thumbnail settings pages as plain data, one member per control,
// named as the controls are. Texts are the file's raw bytes.
#pragma once

#include <cstdint>
#include <string>

// A font as the two font keys store it. The size in points decides the character height.
struct FontValue {
    std::string Name;     // face name
    int Charset = 1;      // character set 0..255 (1: the system default set)
    int32_t Color = 0;    // 0x00BBGGRR; a system colour has its top bit set (negative)
    int32_t Height = -11; // negative: character height in pixels
    int32_t Size = 8;     // points
    int Pitch = 0;        // 0 default, 1 variable, 2 fixed
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    bool operator==(const FontValue&) const = default;
};

struct CommonSettings {
    // "Common" page
    int LT = -1;     // logging type item index 0..3, -1 when none is selected
    bool ODS = true; // checked until the first load
    bool PSL = false;
    bool RPS = false;
    bool SIP = false;
    FontValue VF;
    std::string VFCaption = "Default"; // caption of the font button
    int DT = 1;                        // default timeout, minutes, 1..600
    bool CFGT = false;
    int CV = 5; // megabytes, 1..1000; enabled only while CFGT is checked
    bool CFL = false;
    int FSV = 1000; // kilobytes, 1..100000000; enabled only while CFL is checked
    bool PDFD = false;
    // "Advanced" page
    std::string AP;
    std::string MCV;
    bool SNIA = false;
    bool IsE = false;
    bool DFTSP = false;
    bool DTG = false;
    bool DV = false;
    // thumbnail page
    int32_t MCTT = 0;
    int32_t MSTT = 0;
    int32_t ZHT = 0;
    FontValue VFT;
    std::string VFTCaption = "Default";
    bool AA = false;
    int DCF = 0; // colour format item index 0..6
    int MR = 0;  // 0 "Standard", 1 "Wrapped"
    bool operator==(const CommonSettings&) const = default;
};
