// SPDX-License-Identifier: MIT
#include "harness/thumb_image.h"

#include <QLabel>
#include <QPixmap>
#include <QVariant>

namespace {
constexpr const char* kPicture = "fcPicture";
constexpr const char* kAutoSize = "fcAutoSize";
} // namespace

void InitThumbImage(QLabel* box, QSize size, bool autoSize) {
    box->setAlignment(Qt::AlignCenter);
    box->setProperty(kAutoSize, autoSize);
    box->setFixedSize(size);
}

// For a box of fixed size 96 by 96 this is 96 by 96 even before it is laid out.
QSize ThumbImageSize(const QLabel* box) {
    // A fixed box knows its size before any layout ran; otherwise its current size counts.
    if (box->minimumSize() == box->maximumSize() && !box->minimumSize().isEmpty()) return box->minimumSize();
    return box->size();
}

void SetThumbImageSize(QLabel* box, QSize size) {
    box->setFixedSize(size);
}

void SetThumbPicture(QLabel* box, const QImage& picture) {
    if (picture.isNull()) {
        ClearThumbPicture(box);
        return;
    }
    // The exact image is kept in a property beside the pixmap, because the pixmap may lose its
    // format and depth.
    box->setProperty(kPicture, picture);
    box->setPixmap(QPixmap::fromImage(picture));
    // An auto-sized box shrinks or grows to the picture, so a 300 by 100 picture gives a 300 by
    // 100 box.
    if (box->property(kAutoSize).toBool()) box->setFixedSize(picture.size());
}

void ClearThumbPicture(QLabel* box) {
    box->setProperty(kPicture, QVariant());
    box->clear();
}

// An empty property yields a null image.
QImage ThumbPicture(const QLabel* box) {
    return box->property(kPicture).value<QImage>();
}
