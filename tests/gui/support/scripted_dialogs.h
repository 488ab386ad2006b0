// SPDX-License-Identifier: MIT
// ScriptedDialogs: the Dialogs seam for window tests. Queue the answers a test expects, in
// order, per kind; every dialog the code under test shows takes the next answer of its kind.
// A dialog with no queued answer is unexpected: it fails the running test at once (and is
// answered as a cancel so the code under test can unwind); answers still queued when the fake
// is destroyed fail the test too. Every message, file request, folder and font request is
// recorded, and so is the colour each font dialog starts with.
//
//   ScriptedDialogs dialogs;                         // installs itself, uninstalls when destroyed
//   dialogs.answerMessage(Dialogs::Answer::No);
//   dialogs.answerOpenFile(path);
//   dialogs.answerExec(QDialog::Accepted, [](QDialog* d) { /* fill its fields */ });
//   dialogs.answerExec([](QDialog* d) { /* drive it */ return d->result(); });
//   dialogs.answerChanges(Dialogs::Answer::Yes);     // the difference view's accept button
//   ... drive the window ...
//   QCOMPARE(dialogs.messages.last().text, "...");
//
// Failures go to the running Qt Test function; a GoogleTest or a plain program passes its own
// `Verdict`. Include as "gui/support/scripted_dialogs.h" with ${CMAKE_SOURCE_DIR}/tests on the
// include path.
#pragma once

#include "qt_adapters/dialogs.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>

class ScriptedDialogs : public Dialogs {
public:
    struct ShownMessage {
        QString caption, text;
        Buttons buttons;
        Icon icon;
    };
    struct ShownChoice {
        QString caption, text;
        QStringList choices;
    };
    struct FileCall {
        bool save;
        FileRequest request;
    };

    // How a failure reaches the test: `fail` records it, `failedAlready` tells whether the test
    // has failed before (then answers it left unused are no news).
    struct Verdict {
        std::function<void(const QString&)> fail;
        std::function<bool()> failedAlready;
    };
    static Verdict QtTestVerdict() {
        return {[](const QString& what) { QTest::qFail(qPrintable(what), __FILE__, __LINE__); },
                [] { return QTest::currentTestFailed(); }};
    }

    // For a helper program that runs no Qt Test: says what went wrong and ends at once with
    // `exitCode`, so the test that started it learns of the fault.
    static Verdict ExitVerdict(int exitCode) {
        return {[exitCode](const QString& what) {
                    std::fprintf(stderr, "%s\n", qPrintable(what));
                    std::_Exit(exitCode);
                },
                [] { return false; }};
    }

    explicit ScriptedDialogs(Verdict verdict = QtTestVerdict()) : verdict_(std::move(verdict)) {
        Dialogs::Install(this);
    }
    ~ScriptedDialogs() override {
        Dialogs::Install(nullptr);
        if (pending() > 0 && !verdict_.failedAlready())
            verdict_.fail(QString("ScriptedDialogs: %1 queued answers were not used").arg(pending()));
    }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // ---- queue answers ----
    void answerMessage(Answer answer) { messageAnswers_.push_back(answer); }
    // The button of a Choose question, by its text.
    void answerChoice(const QString& choice) { choiceAnswers_.push_back(choice); }
    void answerOpenFile(const QString& path) { openAnswers_.push_back(path); } // empty = cancel
    void answerSaveFile(const QString& path) { saveAnswers_.push_back(path); } // empty = cancel
    void answerFolder(const QString& path) { folderAnswers_.push_back(path); } // empty = cancel
    // A font alone leaves the colour untouched; nothing answers as a cancel.
    void answerFont(std::optional<QFont> font) {
        fontAnswers_.push_back(font ? std::optional<FontChoice>(FontChoice{*font, std::nullopt})
                                    : std::nullopt);
    }
    void answerFont(const QFont& font, const QColor& colour) {
        fontAnswers_.push_back(FontChoice{font, colour});
    }
    // `drive` runs with the dialog before `result` is returned (fill fields, click buttons).
    void answerExec(int result, std::function<void(QDialog*)> drive = {}) {
        execAnswers_.push_back([result, drive = std::move(drive)](QDialog* dialog) {
            if (drive) drive(dialog);
            return result;
        });
    }
    // `run` drives the dialog and gives the result itself (what the dialog's own buttons set).
    void answerExec(std::function<int(QDialog*)> run) { execAnswers_.push_back(std::move(run)); }
    // The difference view: Yes for its accept button ("Save", "Restore"), Cancel for Close.
    void answerChanges(Answer answer) { changesAnswers_.push_back(answer); }

    // ---- what happened ----
    QList<ShownMessage> messages;
    QList<ShownChoice> choices;
    QList<FileCall> fileCalls;
    QStringList folderCaptions, folderTitles;
    QList<QColor> fontColours; // the colour each font dialog started with
    QList<QDialog*> execDialogs;
    // Each difference view shown, with the lines it computed (on the test's thread).
    struct ShownChanges {
        QString title, accept;
        QStringList lines;
    };
    QList<ShownChanges> changes;
    QStringList unexpected;

    // The texts of the messages shown, in order.
    QStringList messageTexts() const {
        QStringList texts;
        for (const ShownMessage& m : messages)
            texts << m.text;
        return texts;
    }

    // Every queued answer was used and no dialog was unexpected.
    bool done() const { return unexpected.isEmpty() && pending() == 0; }
    int pending() const {
        return int(messageAnswers_.size() + choiceAnswers_.size() + openAnswers_.size() +
                   saveAnswers_.size() + folderAnswers_.size() + fontAnswers_.size() + execAnswers_.size() +
                   changesAnswers_.size());
    }
    QString report() const {
        return QString("unexpected: [%1]; unused answers: %2").arg(unexpected.join(" | ")).arg(pending());
    }

    // ---- Dialogs ----
    Answer Message(QWidget*, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        messages.push_back({caption, text, buttons, icon});
        if (messageAnswers_.empty()) {
            surprise("message: " + text);
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        const Answer answer = messageAnswers_.front();
        messageAnswers_.pop_front();
        return answer;
    }
    int Choose(QWidget*, const QString& caption, const QString& text, const QStringList& offered,
               Icon) override {
        choices.push_back({caption, text, offered});
        const int wayOut = int(offered.size()) - 1;
        const QString answer = take(choiceAnswers_, "choice: " + text);
        if (answer.isEmpty()) return wayOut;
        if (!offered.contains(answer)) {
            surprise("choice " + answer + " not offered by: " + text);
            return wayOut;
        }
        return int(offered.indexOf(answer));
    }
    QString OpenFile(QWidget*, const FileRequest& request) override {
        fileCalls.push_back({false, request});
        return take(openAnswers_, "open file: " + request.title);
    }
    QString SaveFile(QWidget*, const FileRequest& request) override {
        fileCalls.push_back({true, request});
        return take(saveAnswers_, "save file: " + request.title);
    }
    QString Folder(QWidget*, const QString& caption, const QString& title, const QString&) override {
        folderCaptions << caption;
        folderTitles << title;
        return take(folderAnswers_, "folder: " + title);
    }
    std::optional<FontChoice> Font(QWidget*, const QFont&, const QColor& colour,
                                   const QString& title) override {
        fontColours << colour;
        if (fontAnswers_.empty()) {
            surprise("font: " + title);
            return std::nullopt;
        }
        auto answer = fontAnswers_.front();
        fontAnswers_.pop_front();
        return answer;
    }
    int Exec(QDialog* dialog) override {
        execDialogs << dialog;
        if (execAnswers_.empty()) {
            surprise("exec: " + dialog->objectName());
            return QDialog::Rejected;
        }
        // Taken before it runs, so a dialog it opens in turn takes the next answer.
        auto run = std::move(execAnswers_.front());
        execAnswers_.pop_front();
        return run(dialog);
    }

    Answer Changes(QWidget*, const ChangesRequest& request) override {
        const std::atomic<bool> goOn = false;
        changes.push_back(
            {request.title, request.accept, request.lines ? request.lines(goOn) : QStringList()});
        if (changesAnswers_.empty()) {
            surprise("changes: " + request.title);
            return Answer::Cancel;
        }
        const Answer answer = changesAnswers_.front();
        changesAnswers_.pop_front();
        return answer;
    }

private:
    void surprise(const QString& what) {
        unexpected << what;
        verdict_.fail("ScriptedDialogs: unexpected dialog: " + what);
    }
    QString take(std::deque<QString>& queue, const QString& what) {
        if (queue.empty()) {
            surprise(what);
            return QString();
        }
        QString answer = queue.front();
        queue.pop_front();
        return answer;
    }

    std::deque<Answer> messageAnswers_, changesAnswers_;
    std::deque<QString> choiceAnswers_, openAnswers_, saveAnswers_, folderAnswers_;
    std::deque<std::optional<FontChoice>> fontAnswers_;
    std::deque<std::function<int(QDialog*)>> execAnswers_;
    Verdict verdict_;
};
