// SPDX-License-Identifier: MIT
#include "qt_adapters/window_placement.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// The show event comes after the window has its final size and before the window system
// shows it, so the move lands before the first frame is drawn.
class CentreOnShow final : public QObject {
public:
    CentreOnShow(QWidget* window, QWidget* anchor, bool once)
        : QObject(window), anchor_(anchor), once_(once), hasAnchor_(anchor != nullptr) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            QWidget* anchor = hasAnchor_ ? anchor_.data() : window;
            CenterOnScreen(window, anchor ? anchor->screen() : nullptr);
            if (once_) deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> anchor_;
    bool once_;
    bool hasAnchor_;
};

} // namespace

void CenterOnScreen(QWidget* window, QScreen* screen) {
    if (!window) return;
    if (!screen) screen = window->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(area.x() + (area.width() - frame.width()) / 2,
                 area.y() + (area.height() - frame.height()) / 2);
}

void CenterOnScreenWhenShown(QWidget* window, QWidget* anchor, bool once) {
    if (!window) return;
    window->installEventFilter(new CentreOnShow(window, anchor, once));
}
