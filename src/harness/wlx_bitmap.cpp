// SPDX-License-Identifier: MIT
#include "harness/wlx_bitmap.h"

#include "harness/wlx_api.h"

#include <cstdlib>
#include <cstring>

namespace {

// A header passes only with the right magic and size, both sides in 1 to kWlxBitmapMaxSide, and
// rows long enough for their pixels; with sides capped at 16384, width * 4 stays within int32_t.
bool HeaderIsSound(const WlxBitmapHeader& h) {
    if (std::memcmp(h.magic, "WLXB", 4) != 0 || h.headerSize != static_cast<int32_t>(sizeof(WlxBitmapHeader)))
        return false;
    if (h.width <= 0 || h.height <= 0 || h.width > kWlxBitmapMaxSide || h.height > kWlxBitmapMaxSide)
        return false;
    return h.bytesPerRow >= h.width * 4;
}

} // namespace

QImage TakeWlxBitmap(intptr_t handle) {
    if (handle == 0 || handle == -1) return QImage();
    auto* block = reinterpret_cast<unsigned char*>(handle);
    WlxBitmapHeader header;
    // Copying the header out keeps the read free of any alignment requirement on the block.
    std::memcpy(&header, block, sizeof header);
    QImage image;
    if (HeaderIsSound(header)) {
        image = QImage(header.width, header.height, QImage::Format_ARGB32);
        // A picture too large for memory gives a null image, which counts as none.
        if (!image.isNull()) {
            const unsigned char* row = block + sizeof header;
            const size_t rowBytes = static_cast<size_t>(header.width) * 4;
            // Each row advances by bytesPerRow but copies only width * 4 bytes, so padding at row
            // ends is skipped.
            for (int y = 0; y < header.height; ++y, row += header.bytesPerRow)
                std::memcpy(image.scanLine(y), row, rowBytes);
        }
    }
    // Freed on every path past 0 and -1, a bad header included.
    std::free(block);
    return image;
}
