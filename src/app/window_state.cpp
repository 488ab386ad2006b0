// SPDX-License-Identifier: MIT
#include "app/window_state.h"

#include "app/page_scroll.h"
#include "platform/settings_location.h"
#include "qt_adapters/window_placement.h"
#include "support/ini_profile.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// Every key read and written here lies in this one section.
const char* const kSection = "Window";

// A missing key, empty text or text that is not a whole number gives nullopt rather than 0, so a
// saved coordinate of 0 can be told from none at all.
std::optional<int> Number(const std::string& settingsFile, const char* key) {
    const std::string text = ReadIniString(kSection, key, "", settingsFile).value;
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Once the window is shown its frame is known: the frame, not only the inside, is brought within
// the screen's available area.
class FitFrameOnShow final : public QObject {
public:
    using QObject::QObject;
    // The filter acts only on its parent's Show event and then deletes itself, so it fits the
    // frame once, at the first show. It returns false, so the event still reaches the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isMaximized() && window->screen()) {
            const QRect frame = window->frameGeometry(), inside = window->geometry();
            // The margins are the frame's extra on each side; the title bar makes the top one
            // larger than the others.
            const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                                   frame.right() - inside.right(), frame.bottom() - inside.bottom());
            // The minimum is grown by the margins, so the frame is never clamped below the
            // window's own minimum inside size.
            const QRect fitted = ClampToArea(frame, window->screen()->availableGeometry(),
                                             window->minimumSizeHint().grownBy(margins));
            // setGeometry places the inside of the window, so the margins come off the fitted
            // frame again.
            if (fitted != frame) window->setGeometry(fitted.marginsRemoved(margins));
        }
        deleteLater();
        return false;
    }
};

// The first run, once laid out: as large as the pages need to show whole, within the screen,
// and centred on it.
class GrowOnShow final : public QObject {
public:
    using QObject::QObject;
    // The window grows by the pages' shortfall, at most to the available size of its screen, and
    // is then centred, once, at the first show.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (QScreen* screen = window->screen()) {
            const QSize grown = window->size() + PagesShortfall(window);
            window->resize(grown.boundedTo(screen->availableGeometry().size()));
            CenterOnScreen(window, screen);
        }
        deleteLater();
        return false;
    }
};

} // namespace

// For example, window (1900,100 800x600) in area (0,0 1920x1040) with minimum 400x300 keeps its
// size and moves to left 1120 (1920-800), top 100. When the minimum is wider than the area, the
// max picks the area's left edge.
QRect ClampToArea(const QRect& window, const QRect& area, const QSize& minimum) {
    const int width = std::max(std::min(window.width(), area.width()), minimum.width());
    const int height = std::max(std::min(window.height(), area.height()), minimum.height());
    const int left = std::max(area.left(), std::min(window.left(), area.left() + area.width() - width));
    const int top = std::max(area.top(), std::min(window.top(), area.top() + area.height() - height));
    return QRect(left, top, width, height);
}

bool RestoreWindowState(QMainWindow* window, QSplitter* splitter, const std::string& settingsFile) {
    const auto left = Number(settingsFile, "Left"), top = Number(settingsFile, "Top");
    const auto width = Number(settingsFile, "Width"), height = Number(settingsFile, "Height");
    // Any missing key, or a width or height of zero or less, counts as no placement: the first-run
    // growth takes over.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0) {
        window->installEventFilter(new GrowOnShow(window));
        return false;
    }
    const QRect saved(*left, *top, *width, *height);
    // The screen that holds the middle of the saved window, else the primary one.
    QScreen* screen = QGuiApplication::screenAt(saved.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, the window keeps the size it already has and no filter is installed.
    if (!screen) return false;
    // Only the inside is known before the first show, so it is clamped here and the frame is
    // fitted later by the filter.
    window->setGeometry(ClampToArea(saved, screen->availableGeometry(), window->minimumSizeHint()));
    window->installEventFilter(new FitFrameOnShow(window));
    // Maximizing comes after setGeometry, so the clamped rectangle becomes the normal geometry the
    // window returns to.
    if (Number(settingsFile, "Maximized").value_or(0) == 1)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);

    // For example, "177,640" gives {177, 640}. Any part that is not a number, or is negative,
    // drops all sizes; empty text splits into one empty part and fails the same way.
    QList<int> sizes;
    for (const QString& part :
         QString::fromStdString(ReadIniString(kSection, "Splitter", "", settingsFile).value).split(',')) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 0) {
            sizes.clear();
            break;
        }
        sizes << size;
    }
    // A count that differs from the splitter's panes leaves the sizes it already has.
    if (sizes.size() == splitter->count()) splitter->setSizes(sizes);
    return true;
}

void SaveWindowState(const QMainWindow* window, const QSplitter* splitter, const std::string& settingsFile) {
    // The size and place the window has when it is not maximized, so that a restored maximized
    // window comes back to them when the user restores it.
    const QRect normal =
        window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
    // The sizes are joined with commas, the form that RestoreWindowState splits.
    QStringList sizes;
    for (int size : splitter->sizes())
        sizes << QString::number(size);
    const std::vector<std::string> lines = {
        "Left=" + std::to_string(normal.left()),
        "Top=" + std::to_string(normal.top()),
        "Width=" + std::to_string(normal.width()),
        "Height=" + std::to_string(normal.height()),
        std::string("Maximized=") + (window->isMaximized() ? "1" : "0"),
        "Splitter=" + sizes.join(',').toStdString(),
    };
    EnsureFolderOf(settingsFile);
    // The whole section is written together, so no key from an earlier save is left mixed with the
    // new ones.
    WriteIniSection(kSection, lines, settingsFile);
}
