// SPDX-License-Identifier: MIT
#include "harness/text_thumbnail.h"

#include "config/common_settings.h"
#include "qt_adapters/text_codec.h"
#include "support/text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVector>

const char* const kSampleThumbnailLines[7] = {
    "This is just an example of the plain text representation.",
    "Feel free to put anything here to see which changes will ",
    "be made by the plugin.",
    "Your changes will be reflected in the 96x96 thumbnail ",
    "example ",
    "to the right (approximately; use thumbnail preview below ",
    "for exact representation by the plugin.",
};

namespace {

// Enough for any font that still draws a visible line in the largest example.
constexpr int kMaxStandardLines = 1000;

QVector<QRgb> SixteenColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// A colour cube of 6 levels per channel and a ramp of greys: 256 entries, black and white included.
QVector<QRgb> TwoHundredFiftySixColours() {
    QVector<QRgb> table;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.push_back(qRgb(r * 51, g * 51, b * 51));
    // The greys skip black and white, which the cube already holds: i from 1 to 40 gives levels 6
    // up to 248.
    for (int i = 1; i <= 40; ++i)
        table.push_back(qRgb(i * 255 / 41, i * 255 / 41, i * 255 / 41));
    return table;
}

// Every LF that no CR precedes gets one, so the text has the line ends the rules are made for.
void ToCrLf(std::string& text) {
    std::string out;
    // Room for one added CR per 16 bytes, so most texts are copied without growing the buffer
    // again.
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    text.swap(out);
}

void DrawWrapped(QPainter& painter, QSize size, std::string text, const TextCodec& codec) {
    // CR LF must become LF before a lone CR does; the other order would turn each CR LF into two
    // breaks.
    ReplaceAllText("\r\n", "\n", text);
    ReplaceAllText("\r", "\n", text);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     codec.ToUi(text));
}

void DrawStandard(QPainter& painter, QSize size, std::string text, const TextCodec& codec) {
    const int lineHeight = painter.fontMetrics().height();
    int top = 0;
    // The loop stops at the end of the text, after kMaxStandardLines lines, or once the next line
    // would start below the image.
    for (int count = 0; !text.empty() && count < kMaxStandardLines && top < size.height(); ++count) {
        std::string line = CutToken(text, '\n');
        std::erase(line, '\r');
        const QString shown = codec.ToUi(line);
        const QRect measured = painter.boundingRect(QRect(0, top, 0, 0), Qt::TextSingleLine, shown);
        painter.drawText(QPoint(0, top + painter.fontMetrics().ascent()), shown);
        // The advance is at least the font's line height, so an empty line still moves down by one
        // line.
        top += std::max(measured.height(), lineHeight);
    }
}

} // namespace

// Any MR value other than 1 draws standard lines; DCF and AA are passed on as the common settings
// read them.
TextThumbSettings ReadTextThumbSettings(const std::string& iniPath) {
    const CommonSettings keys = ReadCommon(iniPath, CommonSettings{});
    return {keys.DCF, keys.AA, keys.MR == 1};
}

// The size in points wins, so a value with Size 10 and Height -13 draws at 10 points; without a
// size, a negative height counts by its magnitude.
QFont TextThumbnailFont(const FontValue& value, const TextCodec& codec) {
    QFont font(codec.ToUi(value.Name));
    if (value.Size > 0)
        font.setPointSize(value.Size);
    else if (value.Height != 0)
        font.setPixelSize(std::abs(value.Height));
    else
        font.setPixelSize(11);
    font.setBold(value.Bold);
    font.setItalic(value.Italic);
    font.setUnderline(value.Underline);
    font.setStrikeOut(value.StrikeOut);
    if (value.Pitch == 2) font.setFixedPitch(true);
    return font;
}

// Only items 1 to 6 are mapped here; 0 and anything else take the screen's depth, and 32 when no
// screen is known.
QImage::Format TextThumbnailFormat(int bits) {
    switch (bits) {
    case 1:
    case 2:
        return QImage::Format_Indexed8;
    case 3:
        return QImage::Format_RGB555;
    case 4:
        return QImage::Format_RGB16;
    case 5:
        return QImage::Format_RGB888;
    case 6:
        return QImage::Format_RGB32;
    default:
        break;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 32;
    if (depth <= 16) return QImage::Format_RGB16;
    if (depth == 24) return QImage::Format_RGB888;
    return QImage::Format_RGB32;
}

// The text is drawn on an RGB32 canvas first and converted to the chosen format at the end, so the
// drawing never depends on the colour format.
QImage DrawTextThumbnail(const std::string& source, QSize size, const FontValue& fontValue,
                         const TextThumbSettings& settings, const TextCodec& codec) {
    if (size.isEmpty()) return QImage();
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);

    QFont font = TextThumbnailFont(fontValue, codec);
    font.setStyleStrategy(settings.Antialias ? QFont::PreferAntialias : QFont::NoAntialias);

    std::string text = source;
    // Line ends are made CR LF first, so that the replacement below sees each break in one form:
    // "a\n\n\nb" becomes "a\r\n\r\n\r\nb", then "a\r\n\r\nb".
    ToCrLf(text);
    ReplaceAllText("\r\n\r\n", "\r\n", text);
    {
        // The painter lives in its own scope so it has finished with the canvas before the canvas
        // is converted.
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (settings.Wrapped)
            DrawWrapped(painter, size, text, codec);
        else
            DrawStandard(painter, size, text, codec);
    }

    // Items 1 and 2 need their colour tables, which TextThumbnailFormat cannot give, so they are
    // converted here; ThresholdDither with AvoidDither maps each pixel to a table colour without
    // dithering.
    const int bits = settings.Bits >= 0 && settings.Bits <= 6 ? settings.Bits : 0;
    const Qt::ImageConversionFlags nearest = Qt::ThresholdDither | Qt::AvoidDither;
    if (bits == 1) return canvas.convertToFormat(QImage::Format_Indexed8, SixteenColours(), nearest);
    if (bits == 2)
        return canvas.convertToFormat(QImage::Format_Indexed8, TwoHundredFiftySixColours(), nearest);
    return canvas.convertToFormat(TextThumbnailFormat(bits));
}
