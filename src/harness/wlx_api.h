// SPDX-License-Identifier: MIT
// The entry points of a viewer plugin module, the record of default parameters and the layout
// of the bitmap block a plugin hands back. Shared by the tool and by plugins built with it.
// Plain C functions with C linkage, exported under these names; stdcall on Windows.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define WLX_CALL __stdcall
#define WLX_EXPORT __attribute__((dllexport)) // GCC and Clang, MinGW and clang-cl alike
#else
#define WLX_CALL
#define WLX_EXPORT __attribute__((visibility("default")))
#endif

// Parent and viewer windows: a QWidget* on Linux (the plugin's window is a child of the parent),
// a window handle on Windows.
using WlxWindow = void*;

// Line selector passed in ListLoad's show flags and ListGetPreviewBitmap's content length:
// 0 lets the plugin choose the format line; -(n + 1) forces line n (-102 the ActiveX line).
constexpr int32_t kWlxGroupTest = 0;

// Given to ListSetDefaultParams; the plugin reads its configuration from `iniPath`.
struct WlxDefaultParams {
    int32_t size;        // 272
    int32_t versionLow;  // 0
    int32_t versionHigh; // 2
    char iniPath[260];   // zero-terminated; a path that does not fit is never cut
};
static_assert(sizeof(WlxDefaultParams) == 272, "the record has a fixed size of 272 bytes");

// The bitmap handle of ListGetPreviewBitmap: 0 or -1 mean none; otherwise a malloc'ed block that
// starts with this header and goes on with height rows of bytesPerRow bytes, top row first, each
// pixel a 32-bit 0xAARRGGBB value (the layout of Qt's ARGB32). The receiver frees the block.
struct WlxBitmapHeader {
    char magic[4];      // "WLXB"
    int32_t headerSize; // 20
    int32_t width;
    int32_t height;
    int32_t bytesPerRow;
};
static_assert(sizeof(WlxBitmapHeader) == 20, "the bitmap header has a fixed size of 20 bytes");

// Feature flag: the plugin honours a forced format line (the format-line test).
constexpr int32_t kWlxFeatureLineTest = 2;

extern "C" {
using ListLoadFn = WlxWindow(WLX_CALL*)(WlxWindow parent, const char* file, int32_t showFlags);
using ListSetDefaultParamsFn = void(WLX_CALL*)(WlxDefaultParams* params);
using ListCloseWindowFn = void(WLX_CALL*)(WlxWindow window);
using ListGetPreviewBitmapFn = intptr_t(WLX_CALL*)(const char* file, int32_t width, int32_t height,
                                                   char* content, int32_t contentLength);
using ZTFeaturesSupportedFn = int32_t(WLX_CALL*)();
}
