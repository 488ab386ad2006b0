// SPDX-License-Identifier: MIT
// Turns the bitmap handle of ListGetPreviewBitmap into a QImage. The tool owns the block from
// the moment the plugin returns it: every handle but 0 and -1 is freed here, whatever it holds.
#pragma once

#include <QImage>
#include <cstdint>

// Largest width or height accepted; a larger claimed size counts as a bad header.
inline constexpr int32_t kWlxBitmapMaxSide = 16384;

// The picture of the block, or a null image for 0, -1, a bad header, an empty size or a picture
// too large to hold in memory.
QImage TakeWlxBitmap(intptr_t handle);
