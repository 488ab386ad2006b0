// SPDX-License-Identifier: MIT
#include "qt_adapters/path_completion.h"

#include <QCompleter>
#include <QFileSystemModel>
#include <QLineEdit>

void EnablePathCompletion(QLineEdit* edit, bool foldersOnly) {
    auto* completer = new QCompleter(edit);
    auto* model = new QFileSystemModel(completer);
    model->setOptions(QFileSystemModel::DontWatchForChanges);
    model->setFilter(foldersOnly ? QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives
                                 : QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Drives);
    // The model starts reading the disk only once the user types, which keeps start-up fast.
    model->setRootPath(QString());
    completer->setModel(model);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit->setCompleter(completer);
}
