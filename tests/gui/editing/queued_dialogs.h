// A Dialogs stand-in for the editing window tests: hands out queued answers, records what was
// asked, and counts every dialog that no answer was queued for.
#pragma once

#include "platform/qt/dialogs.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QueuedDialogs : public Dialogs {
public:
    std::deque<Answer> answers;
    std::deque<QString> files;                      // "" answers a cancelled file dialog
    std::deque<std::function<int(QDialog*)>> execs; // drives the window, returns its result
    QStringList messages;                           // caption + ": " + text of each message
    std::vector<FileRequest> fileRequests;
    int unexpected = 0;

    QueuedDialogs() { Dialogs::install(this); }
    ~QueuedDialogs() override { Dialogs::install(nullptr); }

    Answer message(QWidget*, const QString& caption, const QString& text, Buttons, Icon) override {
        messages << caption + QStringLiteral(": ") + text;
        if (answers.empty()) return ++unexpected, Answer::Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString openFile(QWidget*, const FileRequest& request) override {
        fileRequests.push_back(request);
        if (files.empty()) return ++unexpected, QString();
        const QString f = files.front();
        files.pop_front();
        return f;
    }
    QString saveFile(QWidget* owner, const FileRequest& request) override { return openFile(owner, request); }
    QString folder(QWidget*, const QString&, const QString&, const QString&) override {
        return ++unexpected, QString();
    }
    std::optional<QFont> font(QWidget*, const QFont&, const QString&) override {
        return ++unexpected, std::nullopt;
    }
    int exec(QDialog* dialog) override {
        if (execs.empty()) return ++unexpected, QDialog::Rejected;
        auto run = execs.front();
        execs.pop_front();
        return run(dialog);
    }
};
