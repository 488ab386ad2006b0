// SPDX-License-Identifier: MIT
#include "app/first_frame.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// Watches its widget until the widget's first paint, then runs the action once it is done.
class FirstPaint final : public QObject {
public:
    // Parented to the widget, so the watcher is deleted with it if the widget is never painted.
    FirstPaint(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Deferring by a zero timer lets the paint finish first; the filter is already
            // removed, so later paints start nothing more.
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        // Returning false lets every event, the paint included, reach the widget unchanged.
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

QIcon BlankIcon(QSize size) {
    QPixmap blank(size);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

void AfterFirstPaint(QWidget* widget, std::function<void()> action) {
    new FirstPaint(widget, std::move(action));
}
