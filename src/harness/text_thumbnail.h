// SPDX-License-Identifier: MIT
// The tool's own example of a plain-text thumbnail: the sample text drawn with the thumbnail
// settings as they stand in the working copy, close to what the viewer plugin will produce.
#pragma once

#include "config/common_data.h"
#include "qt_adapters/text_codec.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <string>

// The initial seven lines of the sample text box, trailing blanks included.
extern const char* const kSampleThumbnailLines[7];

struct TextThumbSettings {
    int Bits = 0; // colour format item 0..6; anything else in the file counts as 0
    bool Antialias = false;
    bool Wrapped = false; // word-wrapped block; otherwise one drawn line per text line
};

// The three [Thumbnails] keys as the common settings read them; unreadable or out-of-range
// values fall back to "0".
TextThumbSettings ReadTextThumbSettings(const std::string& iniPath);

// The font the example draws with: the thumbnail font's face and style; the size in points
// decides the height, else the pixel height; a font of height 0 draws 11 pixels high. The face
// name is bytes in `codec`.
QFont TextThumbnailFont(const FontValue& font, const TextCodec& codec);

// The image format of colour format item `bits`: 0 the screen's, 1 a 16-colour indexed image,
// 2 an 8-bit indexed image, then RGB555, RGB16, RGB888 and RGB32.
QImage::Format TextThumbnailFormat(int bits);

// Draws `text` (bytes, lines ending in LF or CR LF) in black on white into an image of `size`.
// Three line breaks in a row become two. Wrapped: one block broken at word boundaries and line
// breaks; otherwise each line is drawn on its own, cut at the right edge, a line followed by a
// line break losing its outer blanks. Whatever does not fit is cut off. The text and the
// font's face name are bytes in `codec`.
QImage DrawTextThumbnail(const std::string& text, QSize size, const FontValue& font,
                         const TextThumbSettings& settings, const TextCodec& codec);
