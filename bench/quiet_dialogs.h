// SPDX-License-Identifier: MIT
// Dialogs for the window benchmarks: every question gets the same answer (Ok unless told) and
// every file or font request is cancelled, so a benchmark never waits on a modal window.
#pragma once

#include "qt_adapters/dialogs.h"

class QuietDialogs : public Dialogs {
public:
    explicit QuietDialogs(Answer answer = Answer::Ok) : answer_(answer) {}
    Answer Message(QWidget*, const QString&, const QString&, Buttons, Icon) override { return answer_; }
    QString OpenFile(QWidget*, const FileRequest&) override { return {}; }
    QString SaveFile(QWidget*, const FileRequest&) override { return {}; }
    QString Folder(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    std::optional<FontChoice> Font(QWidget*, const QFont&, const QColor&, const QString&) override {
        return std::nullopt;
    }
    int Exec(QDialog*) override { return 0; }

private:
    Answer answer_;
};
