// SPDX-License-Identifier: MIT
#include "editing/single_line_text.h"

std::string FlattenLineBreaks(std::string_view text) {
    std::string out;
    // Each break becomes exactly one space and a CR LF pair shrinks to one, so the output is never
    // longer than the input.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only CR followed by LF is joined: "a\r\nb" gives "a b", while "a\n\rb" gives "a  b" with
        // two spaces.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i; // CR LF is one break
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    return out;
}

QString FlattenLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        // U+2029 is how Qt's text editors hand out a paragraph break.
        const bool isBreak = c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::ParagraphSeparator ||
                             c == QChar::LineSeparator;
        out += isBreak ? QChar(u' ') : c;
    }
    return out;
}

// This also counts U+2028 and U+2029, the same set the QString FlattenLineBreaks replaces, so it
// is true exactly when that call would change the text.
bool HasLineBreakOrTab(const QString& text) {
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator)
            return true;
    return false;
}
