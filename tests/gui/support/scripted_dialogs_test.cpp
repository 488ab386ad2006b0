// SPDX-License-Identifier: MIT
// ScriptedDialogs fails the test that uses it wrongly: a dialog nobody answered fails it when
// the dialog appears, an answer left unused fails it when the fake goes; and a scripted window
// that opens another one hands that one the next answer.
#include "gui/support/scripted_dialogs.h"

#include <QDialog>
#include <QTest>
#include <functional>

// Each slot drives ScriptedDialogs through Dialogs::Instance() and checks what the recording
// verdict collected, instead of letting the fake fail the Qt test itself.
class ScriptedDialogsTest : public QObject {
    Q_OBJECT

    QStringList failures;
    // This flag reaches the fake through the verdict's second callback. True stands for a test
    // that has already failed, and it keeps the fake from reporting answers left unused.
    bool failedBefore = false;

    static Dialogs::FileRequest Request(const QString& title) {
        Dialogs::FileRequest request;
        request.title = title;
        return request;
    }
    // The first callback appends each failure text to failures and the second reads failedBefore.
    // Both capture this, so each fake must end before the test object does.
    ScriptedDialogs::Verdict recording() {
        return {[this](const QString& what) { failures << what; }, [this] { return failedBefore; }};
    }

private Q_SLOTS:
    // QtTest calls init before every slot, so no slot sees the failures or the flag left by an
    // earlier one.
    void init() {
        failures.clear();
        failedBefore = false;
    }

    void anUnansweredDialogFailsWhenItAppearsAndIsCancelled() {
        struct Case {
            const char* name;
            std::function<bool(Dialogs&)> showAndCancelled;
            const char* reported;
        };
        QDialog window;
        // Exec cases name the dialog by its object name in the report, giving exec: TAxCtl.
        window.setObjectName("TAxCtl");
        const Case cases[] = {
            {"message",
             [](Dialogs& d) {
                 return d.Message(nullptr, "C", "Really?", Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) == Dialogs::Answer::Cancel;
             },
             "message: Really?"},
            {"open file", [](Dialogs& d) { return d.OpenFile(nullptr, Request("Pick one")).isEmpty(); },
             "open file: Pick one"},
            {"save file", [](Dialogs& d) { return d.SaveFile(nullptr, Request("Save as")).isEmpty(); },
             "save file: Save as"},
            {"folder", [](Dialogs& d) { return d.Folder(nullptr, "Cap", "Where", "/").isEmpty(); },
             "folder: Where"},
            {"font", [](Dialogs& d) { return !d.Font(nullptr, QFont(), QColor(), "Viewer font"); },
             "font: Viewer font"},
            {"exec", [&](Dialogs& d) { return d.Exec(&window) == QDialog::Rejected; }, "exec: TAxCtl"},
        };
        for (const Case& c : cases) {
            failures.clear();
            ScriptedDialogs dialogs(recording());
            // An answer of another kind is no answer.
            if (QByteArray(c.name) == "message")
                dialogs.answerOpenFile("/x");
            else
                dialogs.answerMessage(Dialogs::Answer::Yes);
            // No real dialog is shown here. With no answer of its kind queued, each kind gives its
            // cancel value: Cancel, an empty path, no font or Rejected.
            const bool cancelled = c.showAndCancelled(Dialogs::Instance());
            QVERIFY2(cancelled, c.name);
            QCOMPARE(failures,
                     QStringList{QStringLiteral("ScriptedDialogs: unexpected dialog: ") + c.reported});
            QCOMPARE(dialogs.unexpected, QStringList{c.reported});
            QVERIFY(!dialogs.done());
            // The fake is destroyed at the end of this iteration, after the flag is set, so its
            // unused wrong-kind answer adds no second failure.
            failedBefore = true; // the unused answer is no news after that failure
        }
        // Each iteration clears failures first, so only the last case's unexpected-dialog message
        // is left.
        QCOMPARE(failures.size(), 1);
    }

    void answersLeftUnusedFailWhenTheFakeGoesUnlessTheTestFailedBefore() {
        for (bool before : {false, true}) {
            failures.clear();
            failedBefore = before;
            {
                ScriptedDialogs dialogs(recording());
                dialogs.answerMessage(Dialogs::Answer::No);
                dialogs.answerFont(std::nullopt);
                QCOMPARE(Dialogs::Instance().Message(nullptr, "", "Sure?", Dialogs::Buttons::YesNo,
                                                     Dialogs::Icon::None),
                         Dialogs::Answer::No);
                // An unused answer is not reported while the fake lives; the report comes when the
                // inner scope destroys it.
                QVERIFY(failures.isEmpty());
            }
            // The unused font answer gives the count 1 when the test had not failed before, and
            // nothing when it had.
            QCOMPARE(failures,
                     before ? QStringList{} : QStringList{"ScriptedDialogs: 1 queued answers were not used"});
        }
    }

    void aScriptedWindowThatOpensAnotherHandsItTheNextAnswer() {
        ScriptedDialogs dialogs(recording());
        QDialog outer, inner;
        int innerResult = -1;
        // The first queued answer runs this callable, which opens inner through the same fake. The
        // nested Exec takes the second answer, so answers go out in queue order even when calls
        // nest.
        dialogs.answerExec([&](QDialog*) {
            innerResult = Dialogs::Instance().Exec(&inner);
            // done sets outer's result to Accepted, and the callable returns that as the outer
            // Exec's result.
            outer.done(QDialog::Accepted); // what its OK button does
            return outer.result();
        });
        dialogs.answerExec(QDialog::Rejected, [](QDialog* d) { d->setObjectName("driven"); });
        QCOMPARE(Dialogs::Instance().Exec(&outer), int(QDialog::Accepted));
        QCOMPARE(innerResult, int(QDialog::Rejected));
        QCOMPARE(inner.objectName(), QStringLiteral("driven"));
        // Dialogs are listed in the order Exec was called, so outer comes before inner although
        // inner's call returned first.
        QCOMPARE(dialogs.execDialogs, (QList<QDialog*>{&outer, &inner}));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(failures.isEmpty());
    }
};

QTEST_MAIN(ScriptedDialogsTest)
#include "scripted_dialogs_test.moc"
