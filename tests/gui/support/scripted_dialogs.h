// ScriptedDialogs: the Dialogs seam for window tests. Queue the answers a test expects, in
// order, per kind; every dialog the code under test shows takes the next answer of its kind.
// A dialog with no queued answer is unexpected: it is recorded in `unexpected` and answered
// as a cancel. Every message, file request, folder and font request is recorded.
//
//   ScriptedDialogs dialogs;                         // installs itself, uninstalls when destroyed
//   dialogs.answerMessage(Dialogs::Answer::No);
//   dialogs.answerOpenFile(path);
//   dialogs.answerExec(QDialog::Accepted, [](QDialog* d) { /* fill its fields */ });
//   ... drive the window ...
//   QVERIFY2(dialogs.done(), qPrintable(dialogs.report())); // all answers used, nothing unexpected
//   QCOMPARE(dialogs.messages.last().text, "...");
//
// Include as "gui/support/scripted_dialogs.h" with ${CMAKE_SOURCE_DIR}/tests on the include path.
#pragma once

#include "platform/qt/dialogs.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class ScriptedDialogs : public Dialogs {
public:
    struct Message {
        QString caption, text;
        Buttons buttons;
        Icon icon;
    };
    struct FileCall {
        bool save;
        FileRequest request;
    };

    ScriptedDialogs() { Dialogs::install(this); }
    ~ScriptedDialogs() override { Dialogs::install(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // ---- queue answers ----
    void answerMessage(Answer answer) { messageAnswers_.push_back(answer); }
    void answerOpenFile(const QString& path) { openAnswers_.push_back(path); } // empty = cancel
    void answerSaveFile(const QString& path) { saveAnswers_.push_back(path); } // empty = cancel
    void answerFolder(const QString& path) { folderAnswers_.push_back(path); } // empty = cancel
    void answerFont(std::optional<QFont> font) { fontAnswers_.push_back(std::move(font)); }
    // `drive` runs with the dialog before `result` is returned (fill fields, click buttons).
    void answerExec(int result, std::function<void(QDialog*)> drive = {}) {
        execAnswers_.push_back({result, std::move(drive)});
    }

    // ---- what happened ----
    QList<Message> messages;
    QList<FileCall> fileCalls;
    QStringList folderCaptions, folderTitles;
    QList<QDialog*> execDialogs;
    QStringList unexpected;

    // Every queued answer was used and no dialog was unexpected.
    bool done() const { return unexpected.isEmpty() && pending() == 0; }
    int pending() const {
        return int(messageAnswers_.size() + openAnswers_.size() + saveAnswers_.size() +
                   folderAnswers_.size() + fontAnswers_.size() + execAnswers_.size());
    }
    QString report() const {
        return QString("unexpected: [%1]; unused answers: %2").arg(unexpected.join(" | ")).arg(pending());
    }

    // ---- Dialogs ----
    Answer message(QWidget*, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        messages.push_back({caption, text, buttons, icon});
        if (messageAnswers_.empty()) {
            unexpected << "message: " + text;
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        const Answer answer = messageAnswers_.front();
        messageAnswers_.pop_front();
        return answer;
    }
    QString openFile(QWidget*, const FileRequest& request) override {
        fileCalls.push_back({false, request});
        return take(openAnswers_, "open file: " + request.title);
    }
    QString saveFile(QWidget*, const FileRequest& request) override {
        fileCalls.push_back({true, request});
        return take(saveAnswers_, "save file: " + request.title);
    }
    QString folder(QWidget*, const QString& caption, const QString& title, const QString&) override {
        folderCaptions << caption;
        folderTitles << title;
        return take(folderAnswers_, "folder: " + title);
    }
    std::optional<QFont> font(QWidget*, const QFont&, const QString& title) override {
        if (fontAnswers_.empty()) {
            unexpected << "font: " + title;
            return std::nullopt;
        }
        auto answer = fontAnswers_.front();
        fontAnswers_.pop_front();
        return answer;
    }
    int exec(QDialog* dialog) override {
        execDialogs << dialog;
        if (execAnswers_.empty()) {
            unexpected << "exec: " + dialog->objectName();
            return QDialog::Rejected;
        }
        auto answer = std::move(execAnswers_.front());
        execAnswers_.pop_front();
        if (answer.drive) answer.drive(dialog);
        return answer.result;
    }

private:
    struct ExecAnswer {
        int result;
        std::function<void(QDialog*)> drive;
    };
    QString take(std::deque<QString>& queue, const QString& what) {
        if (queue.empty()) {
            unexpected << what;
            return QString();
        }
        QString answer = queue.front();
        queue.pop_front();
        return answer;
    }

    std::deque<Answer> messageAnswers_;
    std::deque<QString> openAnswers_, saveAnswers_, folderAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::deque<ExecAnswer> execAnswers_;
};
