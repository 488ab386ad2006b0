// SPDX-License-Identifier: MIT
// Show changes and Restore backup, driven as a user drives them: File menu items chosen with
// the mouse, typing into the pages, the backup list clicked; then the bytes on disk.
#include "app/changes_view.h"
#include "app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/environment.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

namespace {

// Opens the File menu from the menu bar and clicks `itemName` in it.
void ChooseFromMenu(TFrm* frm, QMenu* menu, const char* itemName) {
    auto* item = Control<QAction>(frm, itemName);
    QTimer::singleShot(0, menu, [menu, item] {
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    });
    QMenuBar* bar = frm->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(!menu->isVisible());
}

void ChooseFromFileMenu(TFrm* frm, const char* itemName) {
    ChooseFromMenu(frm, frm->File1, itemName);
}

void TypeResolution(TFrm* frm, const char* value) {
    Click(frm, "PDF");
    auto* res = Control<QSpinBox>(frm, "Res");
    res->setFocus();
    res->selectAll();
    QTest::keyClicks(res, value);
}

// A backup as the tool leaves one, with bytes a careless store would not keep: a comment, a
// trailing blank, a line ending in LF only, a byte that is not UTF-8.
const std::string kBackup = std::string(kSmallConfig) + "; kept as it was \r\n[ZIP]\nResolution=300\r\n"
                                                        "Format_TXT=unzip.exe\t-l \xE9\tList\r\n";

} // namespace

class ChangesViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init() {
        SetClockForTesting([] { return LocalTime{2024, 3, 5, 14, 7, 9, 0}; });
    }
    void cleanup() { SetClockForTesting({}); }

    // The view lists what Save would write, the open group's unsaved edit included; Close
    // leaves the document as it was, Save saves.
    void showChangesListsWhatSaveWouldWrite_data() {
        QTest::addColumn<QString>("typed"); // into the PDF resolution; empty: no edit
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("edit, close") << "999" << false << QStringList{"[PDF]: Resolution 150 → 999"};
        QTest::newRow("edit, save") << "999" << true << QStringList{"[PDF]: Resolution 150 → 999"};
        QTest::newRow("no edit") << "" << false << QStringList{"No changes."};
    }
    void showChangesListsWhatSaveWouldWrite() {
        QFETCH(QString, typed);
        QFETCH(bool, save);
        QFETCH(QStringList, lines);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        if (!typed.isEmpty()) TypeResolution(frm, qPrintable(typed));
        dialogs.answerChanges(save ? Dialogs::Answer::Yes : Dialogs::Answer::Cancel);
        ChooseFromFileMenu(frm, "ShowChanges");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.changes.size(), 1);
        QCOMPARE(dialogs.changes[0].lines, lines);
        QCOMPARE(dialogs.changes[0].accept, QStringLiteral("Save"));
        if (save) {
            QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("999"));
            QCOMPARE(env.Read(doc), env.Read(env.paths.workingCopy));
            QVERIFY(AppTestEnv::Exists(env.Doc("Cfg_Backup/240305140709_listfilter.ini")));
        } else {
            QCOMPARE(env.Read(doc), std::string(kSmallConfig));
            QVERIFY(!AppTestEnv::Exists(env.Doc("Cfg_Backup/240305140709_listfilter.ini")));
        }
    }

    // The close query offers the difference view: Close there asks again, Save there saves
    // and the window closes.
    void theCloseQueryShowsTheChanges() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        TypeResolution(frm, "999");
        dialogs.answerMessage(Dialogs::Answer::Show);
        dialogs.answerChanges(Dialogs::Answer::Cancel);
        dialogs.answerMessage(Dialogs::Answer::Cancel);
        QTest::mouseClick(frm->ExitB, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(frm->isVisible());
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[0].buttons, Dialogs::Buttons::YesNoCancelShow);
        QCOMPARE(dialogs.changes.size(), 1);
        QCOMPARE(dialogs.changes[0].lines, QStringList{"[PDF]: Resolution 150 → 999"});
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));

        dialogs.answerMessage(Dialogs::Answer::Show);
        dialogs.answerChanges(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->ExitB, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QTRY_VERIFY(!frm->isVisible());
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("999"));
    }

    // The list holds the document's own backups only, newest first; the one chosen, once
    // confirmed, replaces the working copy (over an unsaved edit of the open group), and Save
    // then writes exactly its bytes, leaving a backup of the document it replaces.
    void restoringABackupThenSavingWritesItsBytes() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        env.Folder().MakeFolder("docs/Cfg_Backup");
        env.Write(env.Doc("Cfg_Backup/240101120000_listfilter.ini"), kBackup);
        env.Write(env.Doc("Cfg_Backup/240202120000_listfilter.ini"), "[NEWER]\r\n");
        for (const char* foreign : {"notes.txt", "240101120000_other.ini", "241399000000_listfilter.ini",
                                    "24010112000_listfilter.ini", "240101120000_listfilter.ini.bak"})
            env.Write(env.Doc(std::string("Cfg_Backup/") + foreign), "not a backup of listfilter.ini");
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        TypeResolution(frm, "999");
        ChooseFromFileMenu(frm, "SaveConfiguration1");
        const std::string saved = env.Read(doc);
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("999"));
        // An edit left unsaved, and a later time for the next save's backup.
        TypeResolution(frm, "777");
        SetClockForTesting([] { return LocalTime{2024, 3, 5, 14, 8, 0, 0}; });

        QStringList listed;
        dialogs.answerExec([&](QDialog* chooser) {
            chooser->show();
            if (!QTest::qWaitForWindowExposed(chooser)) return int(QDialog::Rejected);
            auto* list = chooser->findChild<QListWidget*>("Backups");
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(2)).center());
            QTest::mouseClick(chooser->findChild<QPushButton*>("ShowBackupChanges"), Qt::LeftButton);
            return chooser->result();
        });
        dialogs.answerChanges(Dialogs::Answer::Yes);
        ChooseFromFileMenu(frm, "RestoreBackup");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(listed, (QStringList{QString("2024-03-05 14:07:09    %1 bytes").arg(qstrlen(kSmallConfig)),
                                      "2024-02-02 12:00:00    9 bytes",
                                      QString("2024-01-01 12:00:00    %1 bytes").arg(kBackup.size())}));
        QCOMPARE(dialogs.changes.size(), 1);
        QVERIFY2(dialogs.changes[0].lines.contains("[ZIP] added"),
                 qPrintable(dialogs.changes[0].lines.join('\n')));
        QCOMPARE(dialogs.changes[0].accept, QStringLiteral("Restore"));
        // Restored into the working copy only; the list shows its groups.
        QCOMPARE(env.Read(env.paths.workingCopy), kBackup);
        QCOMPARE(env.Read(doc), saved);
        QVERIFY(frm->LV->Find("ZIP").isValid());

        // A restore is a store like any other: Undo takes it back to the edited working copy it
        // replaced, Redo makes it again.
        QVERIFY(frm->Undo->isEnabled());
        ChooseFromMenu(frm, frm->Edit1, "Undo");
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("777"));
        QVERIFY(!frm->LV->Find("ZIP").isValid());
        ChooseFromMenu(frm, frm->Edit1, "Redo");
        QCOMPARE(env.Read(env.paths.workingCopy), kBackup);
        QVERIFY(frm->LV->Find("ZIP").isValid());

        // Save writes the backup's bytes, nothing of the edit the restore replaced, and first
        // backs up the document it replaces, though this session saved it before.
        ChooseFromFileMenu(frm, "SaveConfiguration1");
        QVERIFY2(env.Read(doc) == kBackup, qPrintable(ChangesLines(kBackup, env.Read(doc)).join('\n')));
        QCOMPARE(env.Read(env.Doc("Cfg_Backup/240305140800_listfilter.ini")), saved);
        QCOMPARE(env.Read(env.Doc("Cfg_Backup/240305140709_listfilter.ini")), std::string(kSmallConfig));
    }

    // Without backups there is nothing to choose: a message says why and nothing changes.
    void noBackupsSaySo_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("says");
        QTest::newRow("no folder") << false << "There is no backup folder";
        QTest::newRow("only foreign files") << true << "holds no backup of listfilter.ini";
    }
    void noBackupsSaySo() {
        QFETCH(bool, folder);
        QFETCH(QString, says);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        if (folder) {
            env.Folder().MakeFolder("docs/Cfg_Backup");
            env.Write(env.Doc("Cfg_Backup/240101120000_other.ini"), "[A]\r\n");
        }
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        dialogs.answerMessage(Dialogs::Answer::Ok);
        ChooseFromFileMenu(frm, "RestoreBackup");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY2(dialogs.messages.last().text.contains(says), qPrintable(dialogs.messages.last().text));
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
    }

    // The real view: it shows the lines once they are computed, and its buttons give the answer.
    void theViewShowsTheLinesAndItsButtonsAnswer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accept") << "ChangesAccept" << true;
        QTest::newRow("close") << "ChangesClose" << false;
    }
    void theViewShowsTheLinesAndItsButtonsAnswer() {
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* view = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QTRY_VERIFY(view = qobject_cast<QDialog*>(QApplication::activeModalWidget()));
            QCOMPARE(view->objectName(), QStringLiteral("ChangesView"));
            auto* text = view->findChild<QPlainTextEdit*>("ChangesText");
            QTRY_VERIFY(!text->toPlainText().isEmpty());
            shown = text->toPlainText();
            QTest::mouseClick(view->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        QWidget owner;
        QCOMPARE(ShowChangesDialog(&owner, "[A]\r\nx=1\r\n", "[A]\r\nx=2 \r\n", "Changes", "Save"), accepted);
        QCOMPARE(shown, QStringLiteral("[A]: x 1 → 2·"));
    }

    // Closed while it still compares two large versions, the view goes at once: the window
    // never waits for a comparison nobody will read.
    void closingTheViewWhileItComparesDoesNotWait() {
        std::string before = "[BIG]\r\n", after = "[BIG]\r\n";
        for (int i = 0; i < 1000000; ++i) {
            before += "k" + std::to_string(i) + "=v\r\n";
            after += "k" + std::to_string(i) + (i % 2 ? "=w\r\n" : "=v\r\n");
        }
        bool comparing = false;
        QTimer::singleShot(0, [&] {
            QDialog* view = nullptr;
            QTRY_VERIFY(view = qobject_cast<QDialog*>(QApplication::activeModalWidget()));
            comparing = view->findChild<QLabel*>("ChangesStatus")->isVisible();
            QTest::mouseClick(view->findChild<QPushButton*>("ChangesClose"), Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        QWidget owner;
        QVERIFY(!ShowChangesDialog(&owner, before, after, "Changes", "Save"));
        QVERIFY(comparing);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(ChangesViewTest)
#include "changes_view_test.moc"
