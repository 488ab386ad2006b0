// A stored font value shown as a Qt font and back. What Qt's font has no room for (the
// character set and the colour) is carried over from the value the button held, so a font
// choice never loses them.
#pragma once

#include "config/common_data.h"

#include <QFont>

QFont ToQFont(const FontValue& value, const QFont& base);
FontValue FromQFont(const QFont& font, const FontValue& previous);
