// SPDX-License-Identifier: MIT
// The document lifecycle of the main window: close query, Save with its backup, Save As,
// Open, and the failures that must leave the document and the working copy intact.
#include "app/group_list.h"
#include "app/safe_application.h"
#include "app_test_env.h"
#include "common/file_size_limit.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/environment.h"
#include "support/ini_profile.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <csignal>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Clicks the centre of the list entry named `name`, which opens that group, then checks that the
// Ext field shows the same name. QVERIFY and QCOMPARE fail by returning from this helper only, so
// the calling test records the failure and carries on with its next steps.
void OpenGroup(TFrm* frm, const QString& name) {
    QModelIndex item = frm->LV->Find(name);
    QVERIFY(item.isValid());
    QTest::mouseClick(frm->LV->viewport(), Qt::LeftButton, {}, frm->LV->visualRect(item).center());
    QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), name);
}

// A bare QObject whose event handler throws on a QEvent::User event.
// anExceptionInAHandlerIsShownAndTheRunGoesOn sends it one to check that an exception leaving a
// handler becomes a message, not the end of the run.
class Thrower : public QObject {
protected:
    // Every other event type goes to QObject::event, so only the User event throws.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("boom in a handler");
        return QObject::event(e);
    }
};

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before each test function. The fixed clock makes the timestamp prefix of a
    // backup name predictable, so the tests can name the exact backup file they expect.
    void init() {
        SetClockForTesting([] { return LocalTime{2024, 3, 5, 14, 7, 9, 0}; });
    }
    // An empty function hands the clock back after each test function, so no later test sees the
    // fixed time.
    void cleanup() { SetClockForTesting({}); }

    void closeQueryBranches_data() {
        // Edit code 0 changes nothing. Code 1 sets HS to 4096. Code 2 sets PCount to "ABC", which
        // a later row checks as the document's PageCount.
        QTest::addColumn<int>("edit"); // 0 none, 1 header size, 2 letter case only
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("documentChanged");
        // The answer -1 is never queued, because asked is false for this row.
        QTest::newRow("unchanged closes without asking") << 0 << -1 << false << true << false;
        QTest::newRow("cancel keeps everything")
            << 1 << int(Dialogs::Answer::Cancel) << true << false << false;
        QTest::newRow("no discards") << 1 << int(Dialogs::Answer::No) << true << true << false;
        QTest::newRow("yes saves") << 1 << int(Dialogs::Answer::Yes) << true << true << true;
        QTest::newRow("a letter-case edit is a change")
            << 2 << int(Dialogs::Answer::Yes) << true << true << true;
    }
    void closeQueryBranches() {
        QFETCH(int, edit);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(bool, documentChanged);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        OpenGroup(frm, "DOC|RTF");
        // setValue changes the spin box directly, with no typing, so the edit happens without key
        // events.
        if (edit == 1) Control<QSpinBox>(frm, "HS")->setValue(4096);
        if (edit == 2) Control<QLineEdit>(frm, "PCount")->setText("ABC");
        // The answer is queued before the exit. ScriptedDialogs gives it to the next message box,
        // and done() fails if it is left unused.
        if (asked) dialogs.answerMessage(Dialogs::Answer(answer));

        // Exit1 runs the same close query as the window's close, and it asks only when something
        // differs from the document.
        frm->Exit1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        if (asked) {
            QCOMPARE(dialogs.messages.first().caption, QString("Exit"));
            QCOMPARE(
                dialogs.messages.first().text,
                QString("Do you wish to save the changes you have made?\r\nClick Yes to Save, No to Discard, "
                        "and Cancel to continue editing"));
        }
        // A closed window is a hidden one. Each branch of the close query is judged by visibility
        // and by the bytes on disk.
        QCOMPARE(!frm->isVisible(), closed);
        // The document counts as changed when its bytes differ from the original at all. Only a
        // Yes answer may make that so.
        QCOMPARE(env.Read(doc) != kSmallConfig, documentChanged);
        // The working copy lives exactly as long as the window. Each close branch must remove it,
        // and Cancel must keep it.
        QCOMPARE(AppTestEnv::Exists(env.paths.workingCopy), !closed);
        // On Cancel the exit has already stored the group, so the working copy holds 4096 even
        // though the document does not.
        if (!closed) QCOMPARE(Key(env.paths.workingCopy, "DOC|RTF", "HeaderSize"), std::string("4096"));
        if (edit == 2 && documentChanged) QCOMPARE(Key(doc, "DOC|RTF", "PageCount"), std::string("ABC"));
    }

    // Escape closes the window on its press; its release in the group list must find a closed
    // window that stores nothing, or the working copy the close removed would be written again.
    void escapeInTheListLeavesNoWorkingCopyBehind() {
        // The new group "abc" counts as an unsaved change, so the Escape close asks first and No
        // discards it.
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "abc");
        frm->LV->setFocus(); // as Shift+Tab would, without a click that stores the new group
        // No answers the save question that the Escape press raises, so the close goes ahead
        // without saving.
        dialogs.answerMessage(Dialogs::Answer::No);
        // keyClick sends both the press and the release to the list. The release arrives after the
        // press has already closed the window.
        QTest::keyClick(frm->LV, Qt::Key_Escape);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(!frm->isVisible());
        QVERIFY(!AppTestEnv::Exists(env.paths.workingCopy));
        // The discarded new group never reached the document, which keeps every original byte.
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
    }

    void saveAndCloseDoesNotAskAfterTheSave() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(300);
        // The save runs first. The close query then finds nothing unsaved, so no answer is queued,
        // and done() would fail on any question.
        frm->SaveandClose1->trigger();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(!frm->isVisible());
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("300"));
    }

    void twoSavesLeaveOneBackupOfTheOriginal() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(200);
        frm->SaveConfiguration1->trigger();
        // The first successful save takes the one backup and clears the pending mark. The second
        // save therefore makes no backup.
        QVERIFY(!frm->BackupPending());
        Control<QSpinBox>(frm, "Res")->setValue(250);
        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const QDir backups(QString::fromStdString(env.Root() + "docs/Cfg_Backup"));
        // Exactly one backup exists, and it holds the original bytes, not the state after the
        // first save.
        QCOMPARE(backups.entryList(QDir::Files), QStringList{"240305140709_listfilter.ini"});
        QCOMPARE(env.Read(env.Root() + "docs/Cfg_Backup/240305140709_listfilter.ini"),
                 std::string(kSmallConfig));
        // After a save the document and the working copy match byte for byte.
        QCOMPARE(env.Read(doc), env.Read(env.paths.workingCopy));
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("250"));
        QCOMPARE(frm->SB->currentMessage(), QString::fromStdString(doc) + " saved");
    }

    void saveKeepsTheDocumentsPermissions() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        // Permissions differ from what a new file would get. A save that replaced the file without
        // care would therefore show up in the mode check.
        chmod(doc.c_str(), 0640);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(201);
        frm->SaveConfiguration1->trigger();
        struct stat st {};
        QCOMPARE(stat(doc.c_str(), &st), 0);
        // Only the permission bits are compared. The file-type bits in st_mode are masked off with
        // 0777.
        QCOMPARE(int(st.st_mode & 0777), 0640);
    }

    void aFailedSaveIsReportedAndChangesNothing_data() {
        QTest::addColumn<bool>("atClose");
        QTest::addColumn<bool>("readOnly"); // else the document's folder disappears
        QTest::newRow("save, folder gone") << false << false;
        QTest::newRow("yes at close keeps the window open") << true << false;
        QTest::newRow("save, read-only document") << false << true;
    }
    void aFailedSaveIsReportedAndChangesNothing() {
        QFETCH(bool, atClose);
        QFETCH(bool, readOnly);
        AppTestEnv env;
        // The document sits alone in its own folder, so removing that folder removes the document
        // with it.
        QDir().mkpath(QString::fromStdString(env.Root() + "gone"));
        const std::string doc = env.Write(env.Root() + "gone/listfilter.ini", kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(333);
        if (readOnly)
            chmod(doc.c_str(), 0444);
        else // the document's folder disappears before the save
            QVERIFY(QDir(QString::fromStdString(env.Root() + "gone")).removeRecursively());
        // At close the first message is the save question and Yes tries to save. The second
        // message, answered Ok, reports the failure.
        if (atClose) dialogs.answerMessage(Dialogs::Answer::Yes);
        dialogs.answerMessage(Dialogs::Answer::Ok);

        if (atClose)
            frm->Exit1->trigger();
        else
            frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(
            dialogs.messages.last().text.startsWith("Cannot save " + QString::fromStdString(doc) + ":\n"));
        // The status bar reports the failure, so it never says "saved".
        QCOMPARE(frm->SB->currentMessage(), "Saving " + QString::fromStdString(doc) + " failed");
        // A failed save keeps the backup pending, so the next save that succeeds still backs up
        // the document.
        QVERIFY(frm->BackupPending());
        // Even when the failed save came from Yes at close, the window stays open with its edits.
        QVERIFY(frm->isVisible());
        // The edit stays in the working copy, ready for a later save.
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("333"));
        // For a read-only file the original bytes remain. With the folder gone, the test expects
        // the read to give an empty string.
        QCOMPARE(env.Read(doc), readOnly ? std::string(kSmallConfig) : std::string());
    }

    void aWorkingCopyThatCannotBeWrittenStopsTheSave() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        // DT is a common setting, not part of a group. Its value must reach the working copy
        // before the working copy can replace the document.
        Control<QSpinBox>(frm, "DT")->setValue(7);
        // The common settings cannot reach the working copy: the document must not get the
        // stale working copy in their place.
        QVERIFY(QFile::remove(QString::fromStdString(env.paths.workingCopy)));
        // A folder where the working copy file was makes every write to that path fail.
        QVERIFY(QDir().mkpath(QString::fromStdString(env.paths.workingCopy)));
        dialogs.answerMessage(Dialogs::Answer::Ok);

        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.startsWith("Cannot save " + QString::fromStdString(doc)));
        QCOMPARE(frm->SB->currentMessage(), "Saving " + QString::fromStdString(doc) + " failed");
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
        QVERIFY(frm->BackupPending());
        // No backup folder exists, because the save stopped before it took a backup.
        QVERIFY(!QDir(QString::fromStdString(env.Root() + "docs/Cfg_Backup")).exists());
    }

    // A start whose working copy cannot be made (its folder nearly full) says so and names the
    // document; Save and Save As then say why they cannot save and never write the empty
    // state over the document, even once the room is there again.
    void aWorkingCopyThatCannotBeMadeNeverReplacesTheDocument() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const QString path = QString::fromStdString(doc);
        ScriptedDialogs dialogs;
        // This Ok answers the message that the start itself raises, so it must be queued before
        // Start.
        dialogs.answerMessage(Dialogs::Answer::Ok);
        TFrm* frm = nullptr;
        {
            // Room for the defaults an empty configuration gets, not for the document.
            const FileSizeLimit limit(std::string(kSmallConfig).size() - 1);
            frm = env.Start(doc);
        }
        QVERIFY(frm);
        QVERIFY2(dialogs.messages.first().text.startsWith("Cannot open " + path + ":\n"),
                 qPrintable(dialogs.messages.first().text));
        QVERIFY(dialogs.messages.first().text.contains(QString::fromStdString(env.paths.workingCopy)));
        // The title still names the document, so a Save still targets it.
        QCOMPARE(frm->windowHandle()->title(), QString("[listfilter.ini] - Tavolux Plugin Configurator 2.0"));
        // The failed copy leaves the list empty, which is the empty state that must never reach
        // the document.
        QCOMPARE(frm->LV->Count(), 0);

        // One Ok for the Save button's error and one for the Save As error from Ctrl+Shift+S, in
        // that order.
        dialogs.answerMessage(Dialogs::Answer::Ok);
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        dialogs.answerMessage(Dialogs::Answer::Ok);
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        // Three messages: the open error, then one error each for Save and Save As.
        QCOMPARE(dialogs.messages.size(), 3);
        for (int i : {1, 2}) {
            QVERIFY2(dialogs.messages[i].text.startsWith("Cannot save " + path + ":\n"),
                     qPrintable(dialogs.messages[i].text));
            // Both save errors give the working copy as their reason.
            QVERIFY(dialogs.messages[i].text.contains("working copy"));
        }
        QCOMPARE(frm->SB->currentMessage(), "Saving " + path + " failed");
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
        QVERIFY(!QDir(QString::fromStdString(env.Root() + "docs/Cfg_Backup")).exists());

        // With nothing to save, closing neither asks nor is held up by a store that fails.
        {
            // A limit of 0 lets nothing be written during the close. The close must still finish
            // without asking, since nothing is unsaved.
            const FileSizeLimit limit(0);
            QTest::mouseClick(frm->ExitB, Qt::LeftButton);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(!frm->isVisible());
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
        // The close removed the working copy even under the limit.
        QVERIFY(!AppTestEnv::Exists(env.paths.workingCopy));
    }

    void startingOnAnUnreadableDocumentNeverOverwritesIt() {
        AppTestEnv env;
        const std::string doc = env.Doc("folder.ini");
        // A folder at the document path can be opened but not read as a file.
        QDir().mkpath(QString::fromStdString(doc)); // opens, but cannot be read as a file
        ScriptedDialogs dialogs;
        dialogs.answerMessage(Dialogs::Answer::Ok);
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QVERIFY(dialogs.messages.first().text.startsWith("Cannot open " + QString::fromStdString(doc)));
        // The path is kept even though the start could not read it, so a later Save targets the
        // same path.
        QCOMPARE(frm->DocumentPath(), doc);
        QCOMPARE(frm->LV->Count(), 0);
        dialogs.answerMessage(Dialogs::Answer::Ok);

        // The save must refuse rather than write the empty state over the path.
        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.last().text.startsWith("Cannot save " + QString::fromStdString(doc)));
        // The path is still a folder, so nothing was written in its place.
        QVERIFY(QFileInfo(QString::fromStdString(doc)).isDir());
    }

    void anExceptionDuringASaveDoesNotBlockTheNextSave() {
        // A message box that throws once stands for any handler failing part-way through a save.
        class ThrowingDialogs : public ScriptedDialogs {
        public:
            // The first call throws instead of showing its message. Every later call falls through
            // to the scripted answers.
            Answer Message(QWidget* parent, const QString& caption, const QString& text, Buttons buttons,
                           Icon icon) override {
                if (throwOnce) {
                    throwOnce = false;
                    throw std::runtime_error("failed while reporting");
                }
                return ScriptedDialogs::Message(parent, caption, text, buttons, icon);
            }
            bool throwOnce = true;
        };
        AppTestEnv env;
        QDir().mkpath(QString::fromStdString(env.Root() + "gone"));
        const std::string doc = env.Write(env.Root() + "gone/listfilter.ini", kSmallConfig);
        ThrowingDialogs dialogs;
        TFrm* frm = env.Start(doc);
        // The folder disappears after the start, so the first save fails and tries to report that.
        // The report is the call that throws.
        QVERIFY(QDir(QString::fromStdString(env.Root() + "gone")).removeRecursively());
        // The exception leaves trigger(). The test then checks that the save that threw left
        // nothing behind to block the next one.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, frm->SaveConfiguration1->trigger());
        // The folder is back, so the next save can write the document anew.
        QDir().mkpath(QString::fromStdString(env.Root() + "gone"));
        // The document went with its folder: the save says so before it makes it anew.
        dialogs.answerMessage(Dialogs::Answer::Ok);

        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        // The second save reports success, so the first save's failure left no state that stops a
        // save.
        QCOMPARE(frm->SB->currentMessage(), QString::fromStdString(doc) + " saved");
        QVERIFY(AppTestEnv::Exists(doc));
    }

    void aBackupThatCannotBeMadeIsReportedAndTheSaveGoesOn() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        // A file named Cfg_Backup stops the backup folder from being made.
        env.Write(env.Root() + "docs/Cfg_Backup", "a file where the folder should be");
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(444);
        dialogs.answerMessage(Dialogs::Answer::Ok);

        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        // The missing backup is only reported, and the save still writes the document.
        QVERIFY(dialogs.messages.first().text.startsWith("No backup copy"));
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("444"));
        // The mark is cleared even though no backup was made, so later saves do not try again.
        QVERIFY(!frm->BackupPending());
        QCOMPARE(frm->SB->currentMessage(), QString::fromStdString(doc) + " saved");
    }

    void saveAsWritesTheNewFileWithoutBackupAndKeepsTheMark() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string other = env.Doc("copy.ini");
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        const QString caption = frm->windowTitle();
        // The queued path answers the Save As file dialog. The request it receives is checked
        // below.
        dialogs.answerSaveFile(QString::fromStdString(other));

        frm->SaveConfigurationAs1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        // The dialog offers the current document's path as the file name, with "ini" as the
        // default suffix.
        QCOMPARE(dialogs.fileCalls.first().request.title, QString("Save configuration"));
        QCOMPARE(dialogs.fileCalls.first().request.fileName, QString::fromStdString(doc));
        QCOMPARE(dialogs.fileCalls.first().request.defaultSuffix, QString("ini"));
        QCOMPARE(frm->DocumentPath(), other);
        // Save As writes the working copy to the new file without touching the old document.
        QCOMPARE(env.Read(other), env.Read(env.paths.workingCopy));
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
        // Save As takes no backup and leaves the pending mark set, so the next plain Save of the
        // new path still backs up.
        QVERIFY(frm->BackupPending());
        QVERIFY(!QDir(QString::fromStdString(env.Root() + "docs/Cfg_Backup")).exists());
        // The title captured before Save As is unchanged.
        QCOMPARE(frm->windowTitle(), caption);
        QCOMPARE(frm->LastChosenFile(), QString::fromStdString(other));
    }

    // Open replaces the working copy: unsaved changes are first offered for saving, as at exit,
    // and Cancel keeps the document, the page and its edits.
    void openAsksAboutUnsavedChangesFirst_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saved");
        // As in the close query, -1 is never queued, because an unchanged page raises no question.
        QTest::newRow("unchanged opens without asking") << false << -1 << true << false;
        QTest::newRow("cancel keeps everything") << true << int(Dialogs::Answer::Cancel) << false << false;
        QTest::newRow("no discards and opens") << true << int(Dialogs::Answer::No) << true << false;
        QTest::newRow("yes saves and opens") << true << int(Dialogs::Answer::Yes) << true << true;
    }
    void openAsksAboutUnsavedChangesFirst() {
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(bool, saved);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string other =
            env.Write(env.Doc("other.ini"), "[ZIP]\r\nFormat_TXT=unzip.exe\t-l %fn%\tList\r\n");
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        if (edit) {
            auto* res = Control<QSpinBox>(frm, "Res");
            // Select-all before typing makes "999" replace the old value instead of adding to it.
            res->setFocus();
            res->selectAll();
            QTest::keyClicks(res, "999");
            dialogs.answerMessage(Dialogs::Answer(answer));
        }
        // The file dialog opens only when the question does not stop the open. After Cancel, a
        // queued file answer would stay unused and done() would fail.
        if (opened) dialogs.answerOpenFile(QString::fromStdString(other));

        QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        if (edit) {
            QCOMPARE(dialogs.messages.first().caption, QString("Open configuration"));
            QCOMPARE(
                dialogs.messages.first().text,
                QString("Do you wish to save the changes you have made?\r\nClick Yes to Save, No to Discard, "
                        "and Cancel to continue editing"));
        }
        // The document gets 999 only when Yes saved. Otherwise it keeps its own Resolution value.
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string(saved ? "999" : "150"));
        if (!opened) {
            QCOMPARE(frm->DocumentPath(), doc);
            QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("PDF"));
            QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 999);
            // After Cancel the document, the open group and the typed value all stay, so the
            // checks for a finished open are skipped.
            return;
        }
        QCOMPARE(dialogs.fileCalls.first().request.title, QString("Open configuration"));
        QCOMPARE(dialogs.fileCalls.first().request.filter,
                 QString("Ini Files (*.ini) (*.ini);;All Files (*.*) (*)"));
        QCOMPARE(frm->DocumentPath(), other);
        QCOMPARE(frm->windowHandle()->title(), QString("[other.ini] - Tavolux Plugin Configurator 2.0"));
        QCOMPARE(frm->LV->Texts(), QStringList{"ZIP"});
        // A new document opens on the settings view and its Gen page, with no group remembered.
        QVERIFY(frm->EGS->isChecked());
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "Gen"));
        QVERIFY(!frm->RememberedGroup().isValid());
        // The newly opened document has not been backed up yet, so its backup is pending.
        QVERIFY(frm->BackupPending());
    }

    void cancelledOpenOnlyForgetsTheLastChosenFile() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        // Sets a remembered file whose folder the Open dialog must start in.
        frm->RememberChosenFile("/somewhere/else.ini");
        // An empty path answers the file dialog as a cancelled choice.
        dialogs.answerOpenFile(QString());
        frm->Openconfiguration1->trigger();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        // The start folder is the remembered file's folder, kept with its trailing slash.
        QCOMPARE(dialogs.fileCalls.first().request.folder, QString("/somewhere/"));
        // Cancelling clears the remembered file and changes nothing else: the same document and
        // all three groups stay.
        QVERIFY(frm->LastChosenFile().isEmpty());
        QCOMPARE(frm->DocumentPath(), doc);
        QCOMPARE(frm->LV->Count(), 3);
    }

    void openingAMissingFileStartsANewConfiguration() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string fresh = env.Doc("new.ini");
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        dialogs.answerOpenFile(QString::fromStdString(fresh));
        frm->Openconfiguration1->trigger();
        // A path that does not exist opens as an empty configuration that takes that path.
        QCOMPARE(frm->LV->Count(), 0);
        QCOMPARE(frm->DocumentPath(), fresh);

        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(AppTestEnv::Exists(fresh));
        // None of the old document's groups reach the new file.
        QVERIFY(env.Read(fresh).find("[DOC|RTF]") == std::string::npos);
        // The new file had nothing on disk before, so no backup is made.
        QVERIFY(!QDir(QString::fromStdString(env.Root() + "docs/Cfg_Backup")).exists());
    }

    void anUnreadableFileIsReportedAndTheDocumentStays() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string folder = env.Doc("folder.ini");
        QDir().mkpath(QString::fromStdString(folder)); // opens, but cannot be read as a file
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(555);
        // Open stores the group first; the unsaved change is offered for saving, and No keeps
        // it in the working copy.
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(folder));
        // This Ok answers the error for the folder that cannot be read as a file.
        dialogs.answerMessage(Dialogs::Answer::Ok);

        frm->Openconfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.last().text.startsWith("Cannot open " + QString::fromStdString(folder)));
        QCOMPARE(frm->DocumentPath(), doc);
        // The failed open leaves the working copy as it was, with the stored 555.
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("555"));
    }

    void aBinaryDocumentKeepsEveryByte() {
        AppTestEnv env;
        std::string binary;
        // 7919 is odd, so each run of 256 values of i gives every byte value once. The 4096 bytes
        // hold each value 16 times, including zero and line-break bytes.
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 7919) % 256);
        const std::string doc = env.Write(env.Doc("image.ini"), binary);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        frm->SaveConfiguration1->trigger();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string saved = env.Read(doc);
        // The save may append bytes, but the original bytes must come first and stay unchanged.
        QVERIFY(saved.size() >= binary.size());
        QVERIFY(saved.compare(0, binary.size(), binary) == 0);
        // The backup holds the input exactly. Its name uses the fixed clock's prefix.
        QCOMPARE(env.Read(env.Root() + "docs/Cfg_Backup/240305140709_image.ini"), binary);
    }

    void anExceptionInAHandlerIsShownAndTheRunGoesOn() {
        ScriptedDialogs dialogs;
        // The Ok answers the message that reports the exception.
        dialogs.answerMessage(Dialogs::Answer::Ok);
        Thrower thrower;
        QEvent event(QEvent::User);
        // sendEvent delivers through the application object, which is a SafeApplication here. The
        // test expects that object to turn the throw into a message with the exception's text.
        QCoreApplication::sendEvent(&thrower, &event);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.contains("boom in a handler"));
    }
};

// A hand-written main replaces QTEST_MAIN so that the application object is a SafeApplication.
// anExceptionInAHandlerIsShownAndTheRunGoesOn relies on it.
int main(int argc, char** argv) {
    // Application attributes are set before the application object exists, so they apply from the
    // start.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    SafeApplication app(argc, argv);
    LifecycleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tfrm_lifecycle_test.moc"
