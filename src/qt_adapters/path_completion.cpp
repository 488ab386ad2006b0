// SPDX-License-Identifier: MIT
#include "qt_adapters/path_completion.h"

#include <QCompleter>
#include <QEvent>
#include <QFileSystemModel>
#include <QLineEdit>

#include <functional>
#include <utility>

namespace {

// Runs its action once, when its field first takes the focus or `Happened` is called, then goes.
class FirstUse final : public QObject {
public:
    FirstUse(QLineEdit* edit, std::function<void()> action) : QObject(edit), action_(std::move(action)) {
        edit->installEventFilter(this);
    }
    void Happened() {
        if (action_) std::exchange(action_, nullptr)();
        deleteLater();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) Happened();
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void EnablePathCompletion(QLineEdit* edit, bool foldersOnly) {
    auto* completer = new QCompleter(edit);
    auto* model = new QFileSystemModel(completer);
    model->setOptions(QFileSystemModel::DontWatchForChanges);
    model->setFilter(foldersOnly ? QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives
                                 : QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Drives);
    completer->setModel(model);
    // The model reads the disk, and looks up an icon for each entry it lists, from when it has a
    // root path: it gets one when the field is first entered or typed into, not while the window
    // is being made and drawn.
    auto* start = new FirstUse(edit, [model] { model->setRootPath(QString()); });
    QObject::connect(edit, &QLineEdit::textEdited, start, &FirstUse::Happened);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit->setCompleter(completer);
}
