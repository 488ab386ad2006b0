// SPDX-License-Identifier: MIT
// A stored font value shown as a Qt font and back. What Qt's font has no room for (the
// character set and the colour) is carried over from the value the button held, so a font
// choice never loses them. A font value made from a Qt font always has a face name. The face
// name is bytes of a document in the codec given.
#pragma once

#include "config/common_data.h"
#include "qt_adapters/text_codec.h"

#include <QColor>
#include <QFont>

QFont ToQFont(const FontValue& value, const QFont& base, const TextCodec& codec);
FontValue FromQFont(const QFont& font, const FontValue& previous, const TextCodec& codec);
// The colour of a font value (0x00BBGGRR) as Qt shows it; a system colour (negative), which
// names no colour of its own, is the invalid colour.
QColor ToQColor(int32_t colour);
// A colour as the font value stores it: 0x00BBGGRR.
int32_t FromQColor(const QColor& colour);
// The window's own font as a font value, under the face it actually draws with (not an alias
// such as "Sans Serif"), for the font buttons until a document names a font.
FontValue WindowFontValue(const QFont& windowFont, const TextCodec& codec);
