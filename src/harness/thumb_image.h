// SPDX-License-Identifier: MIT
// Picture boxes for thumbnails: a QLabel of a fixed size that keeps the exact QImage it shows
// (format and depth included), so callers and tests see the picture as it was produced.
// An auto-sized box takes the size of each picture it is given.
#pragma once

#include <QImage>
#include <QSize>

class QLabel;

void InitThumbImage(QLabel* box, QSize size, bool autoSize = false);
// The size a picture for this box is requested in.
QSize ThumbImageSize(const QLabel* box);
void SetThumbImageSize(QLabel* box, QSize size);
// Shows `picture`; a null image clears the box.
void SetThumbPicture(QLabel* box, const QImage& picture);
void ClearThumbPicture(QLabel* box);
// The picture shown, or a null image when the box is empty.
QImage ThumbPicture(const QLabel* box);
