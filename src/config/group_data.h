// SPDX-License-Identifier: MIT
// The values of one group's editing pages as plain data: what the group loader fills and the
// group writer stores. Texts are the file's raw bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the format lines grid, its six cell texts in column order. The check cells hold
// "True", "False" or nothing; a check counts as set only when it reads "true" in any letter case.
struct FormatLineRow {
    std::string Def, Format, App, Params, Desc, DefThumb;
    bool operator==(const FormatLineRow&) const = default;
};

struct GroupData {
    std::string Ext;                  // extension field: the section the group is written to
    std::vector<std::string> Pattern; // header pattern memo, one pattern per line
    int32_t HS = 1024;                // header size, bytes
    int32_t Res = 100;                // resolution
    std::string PCount;               // page count, as typed
    int FT = 0;                       // image fit item index 0..3, -1 when none is chosen
    int32_t DWE = 0;                  // default width, pixels
    int32_t DHE = 0;                  // default height, pixels
    int PTT = 0;                      // preferred thumbnail item index 0..3, -1 when none is chosen
    bool DTE = false;                 // thumbnails disabled for this group
    bool DFTE = false;                // full text search disabled for this group
    bool DVE = false;                 // viewer disabled for this group
    std::vector<FormatLineRow> FS;    // format lines, in grid order
    bool operator==(const GroupData&) const = default;
};

// Item texts of the image fit list and of the preferred thumbnail list, by index.
inline constexpr const char* kFitTypeItems[] = {"No fit", "Fit to window", "Fit to window width",
                                                "Fit to window height"};
inline constexpr const char* kThumbTypeItems[] = {"Default", "Image", "HTML", "TXT"};
