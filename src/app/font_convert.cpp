// SPDX-License-Identifier: MIT
#include "app/font_convert.h"

#include "app/text_bridge.h"

#include <QFontInfo>

#include <cstdlib>

QFont ToQFont(const FontValue& value, const QFont& base, const TextCodec& codec) {
    QFont font = base;
    if (!value.Name.empty()) font.setFamily(Ui(codec, value.Name));
    if (value.Size > 0)
        font.setPointSize(value.Size);
    else if (value.Height != 0)
        font.setPixelSize(std::abs(value.Height));
    font.setFixedPitch(value.Pitch == 2);
    font.setBold(value.Bold);
    font.setItalic(value.Italic);
    font.setUnderline(value.Underline);
    font.setStrikeOut(value.StrikeOut);
    return font;
}

FontValue FromQFont(const QFont& font, const FontValue& previous, const TextCodec& codec) {
    FontValue value = previous;
    // A font that names no family (the window's own font may not) is stored under the face
    // it draws with: a stored font value always has a face name.
    value.Name = Bytes(codec, font.family().isEmpty() ? QFontInfo(font).family() : font.family());
    const int points = font.pointSize() > 0 ? font.pointSize() : (font.pixelSize() * 72 + 48) / 96;
    value.Size = points;
    // A negative height is a character height in pixels at the usual 96 dots per inch.
    value.Height = -((points * 96 + 36) / 72);
    value.Pitch = font.fixedPitch() ? 2 : previous.Pitch == 2 ? 0 : previous.Pitch;
    value.Bold = font.bold();
    value.Italic = font.italic();
    value.Underline = font.underline();
    value.StrikeOut = font.strikeOut();
    return value;
}

QColor ToQColor(int32_t colour) {
    if (colour < 0) return QColor();
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int32_t FromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

FontValue WindowFontValue(const QFont& windowFont, const TextCodec& codec) {
    QFont drawn = windowFont;
    drawn.setFamily(QFontInfo(windowFont).family());
    return FromQFont(drawn, FontValue{}, codec);
}
