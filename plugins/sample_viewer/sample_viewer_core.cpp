// SPDX-License-Identifier: MIT
#include "sample_viewer_core.h"

#include "harness/wlx_api.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextOption>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace sample_viewer {
namespace {

constexpr qint64 kMaxViewBytes = 1 << 20;  // the viewer shows at most the first MiB
constexpr qint64 kMaxThumbBytes = 8 << 10; // a thumbnail never needs more text than this

// Empty until SetIniPath runs. Choose and RenderThumbnail read the file again on every call, so an
// edit to the settings shows up on the next header or thumbnail.
std::string g_iniPath;

// Folds only ASCII A to Z. Every other byte, including each byte of a UTF-8 sequence, is kept, so
// names and extensions match case-insensitively only in their ASCII letters.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Drops spaces and tabs at both ends and a '\r' at the end, so CRLF lines read the same as LF
// lines: "  Default = 0\r" becomes "Default = 0", and the caller then trims each side of the '='.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Entries stay in file order and duplicates are kept. Value and Choose take the first match.
struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries; // key as written, value after '='
};

// Splits on '\n'. An unreadable file gives no sections. Lines starting with ';', lines without '='
// and keys before the first header are dropped. A second header with the same name makes a
// separate Section.
std::vector<Section> ReadIni(const std::string& path) {
    std::vector<Section> sections;
    QFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return sections;
    const QByteArray bytes = file.readAll();
    std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            sections.push_back(
                {Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || sections.empty()) continue;
        sections.back().entries.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    return sections;
}

// Every section whose name matches is searched in file order, so a key missing from the first [X]
// can still come from a later [X]. A missing key and an empty value both return "".
std::string Value(const std::vector<Section>& ini, std::string_view section, std::string_view key) {
    for (const Section& s : ini)
        if (Lower(s.name) == Lower(section))
            for (const auto& [k, v] : s.entries)
                if (Lower(k) == Lower(key)) return v;
    return std::string();
}

// Yes, true and on in any case, or all digits with a value of at least 1: "2" is true, while "0",
// "-1" and "" are false.
bool IsTrue(const std::string& v) {
    const std::string l = Lower(v);
    if (l == "yes" || l == "true" || l == "on") return true;
    return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos && std::atoi(v.c_str()) >= 1;
}

// Each '|'-separated part of a section name is compared with the lowercased suffix, and the first
// section in file order wins. "EXT5|E5X" matches "a.E5X". A file without a suffix never matches.
const Section* GroupFor(const std::vector<Section>& ini, const std::string& file) {
    const std::string ext = Lower(QFileInfo(QString::fromLocal8Bit(file.c_str())).suffix().toStdString());
    for (const Section& s : ini) {
        const std::string name = Lower(s.name);
        if (name == "general" || name == "thumbnails" || name == "searchdata") continue;
        std::string_view rest = name;
        while (true) {
            const size_t bar = rest.find('|');
            if (rest.substr(0, bar) == ext && !ext.empty()) return &s;
            if (bar == std::string_view::npos) break;
            rest = rest.substr(bar + 1);
        }
    }
    return nullptr;
}

// Holds copies only: the configuration it was chosen from is gone once Choose() returns.
struct Choice {
    std::optional<std::string> group; // the group's section name; none when no group matches
    std::string line;                 // "Format_TYPE=value", empty when no line matched
    int number = -1;                  // line number among the non-ActiveX lines; 101 for an ActiveX line
};

Choice Choose(const std::string& file, int selector) {
    Choice choice;
    const std::vector<Section> ini = ReadIni(g_iniPath);
    const Section* group = GroupFor(ini, file);
    if (!group) return choice;
    choice.group = group->name;
    // Own choice: the group's Default, else its first line.
    int wanted = 0;
    if (selector < 0) {
        wanted = -selector - 1;
    } else {
        std::string def;
        for (const auto& [k, v] : group->entries)
            if (Lower(k) == "default") def = Lower(v);
        // With the test settings ([TXT] Default=0 and one Format_TXT line), wanted is 0 and that
        // line is picked as number 0.
        wanted = def == "activex" ? 101 : std::atoi(def.c_str());
    }
    int n = 0;
    for (const auto& [k, v] : group->entries) {
        const std::string key = Lower(k);
        // rfind at position 0 is a prefix test for "format_". Other keys, such as Default, are not
        // counted.
        if (key.rfind("format_", 0) != 0) continue;
        const bool activex = key == "format_activex";
        // Format_ActiveX lines do not advance n, so the numbering of the other lines does not
        // depend on where the ActiveX line sits.
        if ((activex && wanted == 101) || (!activex && n == wanted)) {
            choice.line = k + "=" + v;
            choice.number = activex ? 101 : n;
            break;
        }
        if (!activex) ++n;
    }
    return choice;
}

// Reads at most limit bytes from the start. ok is false only when the open fails, which tells an
// unreadable file apart from an empty one.
QByteArray ReadHead(const std::string& file, qint64 limit, bool* ok) {
    QFile f(QString::fromLocal8Bit(file.c_str()));
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.read(limit) : QByteArray();
}

// Scans at most the first 8192 bytes. A NUL means binary. Otherwise the bytes count as binary when
// controls other than tab, LF, CR and FF exceed a tenth of them: with 1000 bytes, 101 controls is
// binary and 100 is not. Empty input is text.
bool LooksBinary(const QByteArray& bytes) {
    const qsizetype n = std::min<qsizetype>(bytes.size(), 8192);
    int controls = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) return true;
        if (c < 32 && c != '\t' && c != '\n' && c != '\r' && c != '\f') ++controls;
    }
    return controls * 10 > n;
}

// Each row holds 16 bytes: an 8-digit hex offset, the hex columns, then printable ASCII from 32 to
// 126 with '.' for the rest. A short last row is padded with three spaces per missing byte, so its
// ASCII column lines up: 20 bytes give rows at offsets 0 and 0x10, the second with 12 pads.
QString HexDump(const QByteArray& bytes) {
    QString out;
    for (qsizetype off = 0; off < bytes.size(); off += 16) {
        QString hex, ascii;
        for (qsizetype i = off; i < off + 16; ++i) {
            if (i < bytes.size()) {
                const unsigned char c = static_cast<unsigned char>(bytes[i]);
                hex += QString::asprintf("%02x ", c);
                ascii += (c >= 32 && c < 127) ? QChar(c) : QChar('.');
            } else {
                hex += "   ";
            }
        }
        out += QString::asprintf("%08llx  ", static_cast<unsigned long long>(off)) + hex + " " + ascii + "\n";
    }
    return out;
}

QString AsText(const QByteArray& bytes) {
    if (LooksBinary(bytes)) return HexDump(bytes);
    QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 come out as replacement characters; Latin-1 keeps each one visible.
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(bytes);
    return text;
}

// The [Thumbnails] font value: face, character set, colour, height, size, pitch, style.
QFont ThumbnailFont(const std::vector<Section>& ini, QColor* colour) {
    // These defaults stay when the value is missing or has other than seven comma fields. A
    // missing value splits into one empty field.
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    *colour = Qt::black;
    const std::string value = Value(ini, "Thumbnails", "TextViewerFontThumbnail");
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        fields.push_back(
            Trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() != 7) return font;
    if (!fields[0].empty()) font.setFamily(QString::fromLocal8Bit(fields[0].c_str()));
    const long bgr = std::atol(fields[2].c_str());
    // The number is BGR, with red in the low byte: 255 gives red and 16711680 gives blue. A
    // negative value keeps black.
    if (bgr >= 0) *colour = QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    const int height = std::atoi(fields[3].c_str());
    const int size = std::atoi(fields[4].c_str());
    // A positive point size wins. Otherwise a nonzero height sets the pixel size with its sign
    // dropped, so -13 gives 13 px. If both are zero, 11 px stays.
    if (size > 0)
        font.setPointSize(size);
    else if (height != 0)
        font.setPixelSize(std::abs(height));
    // Bit 1 sets italic and bit 2 sets underline.
    const int style = std::atoi(fields[6].c_str());
    font.setItalic(style & 1);
    font.setUnderline(style & 2);
    return font;
}

// The settings path as the header shows it: the home folder written as "~", as shells do.
QString ShownPath(const std::string& path) {
    const QString shown = QString::fromLocal8Bit(path.c_str());
    const QString home = QDir::homePath();
    // The trailing '/' keeps home "/home/u" from matching "/home/u2/x.ini", and size > 1 skips a
    // home of "/". "/home/u/cfg/x.ini" shows as "~/cfg/x.ini".
    if (home.size() > 1 && shown.startsWith(home + "/")) return "~" + shown.mid(home.size());
    return shown;
}

} // namespace

void SetIniPath(const std::string& path) {
    g_iniPath = path;
}
const std::string& IniPath() {
    return g_iniPath;
}

// Gives one of three texts: no group, a group with no matching line, or a group and its line. Only
// kWlxGroupTest is labelled as the plugin's choice. The no-line text shows the raw selector, for
// example "forced: no format line -2".
QString DescribeChoice(const std::string& file, int selector) {
    const Choice c = Choose(file, selector);
    const QString settings = " (settings: " + ShownPath(g_iniPath) + ")";
    if (!c.group) return "No group of the configuration matches this file" + settings;
    const QString how = selector == kWlxGroupTest ? "plugin's choice" : "forced";
    const QString group = "[" + QString::fromLocal8Bit(c.group->c_str()) + "] ";
    if (c.line.empty()) return group + how + ": no format line " + QString::number(selector) + settings;
    return group + how + ", line " + QString::number(c.number) + ": " +
           QString::fromLocal8Bit(c.line.c_str()) + settings;
}

// Returns nullptr, and builds no widgets, when the file cannot be opened. The window and its
// children belong to parent when one is given. Both kinds of body are named SampleViewerBody, so a
// lookup finds either.
QWidget* CreateViewer(QWidget* parent, const std::string& file, int selector) {
    bool ok = false;
    const QByteArray bytes = ReadHead(file, kMaxViewBytes, &ok);
    if (!ok) return nullptr;
    auto* window = new QWidget(parent);
    window->setObjectName("SampleViewer");
    window->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* header = new QLabel(DescribeChoice(file, selector), window);
    header->setObjectName("SampleViewerHeader");
    header->setWordWrap(true);
    layout->addWidget(header);
    // The picture is decoded from the whole file, not from the first MiB held in bytes, and is
    // shown unscaled inside a scroll area.
    QImageReader reader(QString::fromLocal8Bit(file.c_str()));
    const QImage picture = reader.canRead() ? reader.read() : QImage();
    if (!picture.isNull()) {
        auto* area = new QScrollArea(window);
        auto* label = new QLabel(area);
        label->setPixmap(QPixmap::fromImage(picture));
        area->setWidget(label);
        area->setObjectName("SampleViewerBody");
        layout->addWidget(area, 1);
    } else {
        auto* body = new QPlainTextEdit(window);
        body->setObjectName("SampleViewerBody");
        body->setReadOnly(true);
        body->setLineWrapMode(QPlainTextEdit::NoWrap);
        body->setFont(QFont("DejaVu Sans Mono"));
        body->setPlainText(AsText(bytes));
        layout->addWidget(body, 1);
    }
    return window;
}

// A non-positive size returns a null image, which ToBitmapBlock turns into 0. A picture keeps its
// aspect ratio, so 200×100 into 64×64 gives 64×32. Text is always drawn on exactly width×height.
QImage RenderThumbnail(const std::string& file, int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImageReader reader(QString::fromLocal8Bit(file.c_str()));
    if (reader.canRead()) {
        const QImage picture = reader.read();
        if (!picture.isNull())
            return picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
    }
    bool ok = false;
    const QByteArray bytes = ReadHead(file, kMaxThumbBytes, &ok);
    if (!ok) return QImage();
    const std::vector<Section> ini = ReadIni(g_iniPath);
    QColor colour;
    QFont font = ThumbnailFont(ini, &colour);
    font.setStyleStrategy(IsTrue(Value(ini, "Thumbnails", "Antialiasing")) ? QFont::PreferAntialias
                                                                           : QFont::NoAntialias);
    const bool wrap = IsTrue(Value(ini, "Thumbnails", "SimpleWrapPlainText"));

    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(colour);
    QString text = AsText(bytes);
    // Removing '\r' lets CRLF text split cleanly on '\n' below.
    text.remove('\r');
    if (wrap) {
        painter.drawText(QRect(0, 0, width, height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        // Each line gets one row of font height and is cut at the width. With a 13-pixel step and
        // a height of 64, rows start at 0, 13, 26, 39 and 52, and the fifth runs past the bottom
        // edge.
        const int step = painter.fontMetrics().height();
        int top = 0;
        for (const QString& line : text.split('\n')) {
            if (top >= height) break;
            painter.drawText(QRect(0, top, width, step), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             line);
            top += step;
        }
    }
    return image;
}

// Returns a std::malloc block, which is released with std::free, or 0 for a null image or a failed
// allocation. The header is followed by rows from top to bottom, each pixel a 32-bit ARGB value in
// machine byte order. A 64×32 image gives 256-byte rows and 8192 pixel bytes.
intptr_t ToBitmapBlock(const QImage& source) {
    if (source.isNull()) return 0;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int32_t rowBytes = image.width() * 4;
    const size_t size = sizeof(WlxBitmapHeader) + static_cast<size_t>(rowBytes) * image.height();
    auto* block = static_cast<unsigned char*>(std::malloc(size));
    if (!block) return 0;
    WlxBitmapHeader header{
        {'W', 'L', 'X', 'B'}, sizeof(WlxBitmapHeader), image.width(), image.height(), rowBytes};
    std::memcpy(block, &header, sizeof header);
    // Rows are copied one at a time from constScanLine, so the block's stride is exactly rowBytes
    // whatever QImage's own line stride is.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(block + sizeof header + static_cast<size_t>(y) * rowBytes, image.constScanLine(y),
                    rowBytes);
    return reinterpret_cast<intptr_t>(block);
}

} // namespace sample_viewer
