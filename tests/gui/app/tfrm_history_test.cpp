// SPDX-License-Identifier: MIT
// Undo and Redo over the stores of the working copy, driven as a user drives them: stores made
// by clicks, steps by Ctrl+Z, Ctrl+Shift+Z and the Edit menu, and the bytes checked on disk.
#include "app/group_list.h"
#include "app_test_env.h"
#include "common/file_size_limit.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

void TypeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Ctrl+Z and Ctrl+Shift+Z where the focus is not in a text field: on the group list.
void UndoKey(TFrm* frm) {
    QTest::keyClick(frm->LV, Qt::Key_Z, Qt::ControlModifier);
}
void RedoKey(TFrm* frm) {
    QTest::keyClick(frm->LV, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// Clicks `item` of the Edit menu in the menu bar.
void ChooseEdit(TFrm* frm, QAction* item) {
    QMenuBar* bar = frm->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(frm->Edit1->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(frm->Edit1));
    QTest::mouseClick(frm->Edit1, Qt::LeftButton, {}, frm->Edit1->actionGeometry(item).center());
    QTRY_VERIFY(!frm->Edit1->isVisible());
}

void DeleteGroup(TFrm* frm, ScriptedDialogs& dialogs, const QString& name) {
    Click(frm, name);
    dialogs.answerMessage(Dialogs::Answer::Yes);
    QTest::mouseClick(frm->DE, Qt::LeftButton);
}

bool Opened(TFrm* frm, const QString& name) {
    return frm->CurrentView() == TFrm::View::Group && frm->RememberedGroup() == frm->LV->Find(name) &&
           frm->PC->currentWidget() == Control<QWidget>(frm, "EditExt");
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // The Edit menu follows the File menu and offers nothing before the first store.
    void theEditMenuFollowsFileAndStartsEmpty() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        const QList<QAction*> menus = frm->menuBar()->actions();
        QCOMPARE(menus.indexOf(frm->Edit1->menuAction()), menus.indexOf(frm->File1->menuAction()) + 1);
        QCOMPARE(frm->Undo, Control<QAction>(frm, "Undo"));
        QCOMPARE(frm->Redo->shortcut(), QKeySequence("Ctrl+Shift+Z"));
        QVERIFY(!frm->Undo->isEnabled());
        QVERIFY(!frm->Redo->isEnabled());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // Undo of Delete Group brings its section back byte for byte, lists and opens the group,
    // and a save writes it back into the document; Redo deletes it again. The save in between
    // rewrote the neighbour's section, a store of its own that the first Undo takes back.
    void undoOfADeleteBringsTheSectionBackByteForByte() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        DeleteGroup(frm, dialogs, "PDF");
        const std::string deleted = env.Read(env.paths.workingCopy);
        QVERIFY(deleted.find("[PDF]") == std::string::npos);
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(env.Read(doc).find("[PDF]") == std::string::npos);
        QVERIFY(frm->Undo->isEnabled());
        QVERIFY(!frm->Redo->isEnabled());

        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), deleted);
        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
        QVERIFY(frm->LV->Find("PDF").isValid());
        QVERIFY(Opened(frm, "PDF"));
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 150);
        QVERIFY(frm->isWindowModified());
        QVERIFY(frm->Redo->isEnabled());
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
        QVERIFY(!frm->isWindowModified());

        RedoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), deleted);
        QVERIFY(!frm->LV->Find("PDF").isValid());
        QVERIFY(frm->Redo->isEnabled());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A typed field stored by a click on another group is taken back and made again; the page
    // shows the group with the value of each state, and the marker follows the bytes.
    void undoThenRedoOfAnEditedGroupField() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "DOC|RTF");
        TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
        Click(frm, "PDF");
        const std::string stored = env.Read(env.paths.workingCopy);
        QCOMPARE(Key(env.paths.workingCopy, "DOC|RTF", "HeaderSize"), std::string("4096"));
        QVERIFY(frm->isWindowModified());

        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
        QVERIFY(Opened(frm, "DOC|RTF"));
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 2048);
        QVERIFY(!frm->isWindowModified());
        QVERIFY(!frm->Undo->isEnabled());

        RedoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), stored);
        QVERIFY(Opened(frm, "DOC|RTF"));
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 4096);
        QVERIFY(frm->isWindowModified());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // What is typed and not yet stored is stored before a step, and is what that step takes
    // back; Redo gives it again. The Edit menu runs the same steps as the keys.
    void aStepStoresTheTypedEditsFirst() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        DeleteGroup(frm, dialogs, "PDF");
        const std::string deleted = env.Read(env.paths.workingCopy);
        QVERIFY(Opened(frm, "DOC|RTF"));
        TypeInto(Control<QSpinBox>(frm, "HS"), "4096");

        ChooseEdit(frm, frm->Undo);
        QCOMPARE(env.Read(env.paths.workingCopy), deleted);
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 2048);
        ChooseEdit(frm, frm->Redo);
        QCOMPARE(Key(env.paths.workingCopy, "DOC|RTF", "HeaderSize"), std::string("4096"));
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 4096);
        UndoKey(frm);
        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
        // Pages that show what was stored are not stored again: the next Undo finds nothing.
        QVERIFY(!frm->Undo->isEnabled());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A common setting stored by Save is taken back into the common view; a thumbnail setting,
    // stored by its control at once, into the thumbnail view.
    void undoOfSettingsShowsTheirView() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        QCheckBox* aa = Control<QCheckBox>(frm, "AA");
        const bool antialiased = aa->isChecked();
        QTest::mouseClick(aa, Qt::LeftButton, {}, QPoint(8, aa->height() / 2));
        QVERIFY(frm->isWindowModified());
        QTest::mouseClick(frm->EGS, Qt::LeftButton);
        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
        QCOMPARE(frm->CurrentView(), TFrm::View::Thumbnails);
        QCOMPARE(aa->isChecked(), antialiased);

        QTest::mouseClick(frm->EGS, Qt::LeftButton);
        QCheckBox* ods = Control<QCheckBox>(frm, "ODS");
        const bool debugOutput = ods->isChecked();
        QTest::mouseClick(ods, Qt::LeftButton, {}, QPoint(8, ods->height() / 2));
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(env.Read(doc) != std::string(kSmallConfig));
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
        QCOMPARE(frm->CurrentView(), TFrm::View::Common);
        QCOMPARE(ods->isChecked(), debugOutput);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // In a text field Ctrl+Z is the field's own: it takes back the typing, and the working
    // copy and its history stay as they are.
    void ctrlZInAFieldUndoesTheTyping_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("line edit") << "PCount";
        QTest::newRow("spin box") << "HS";
        QTest::newRow("plain text edit") << "Pattern";
    }
    void ctrlZInAFieldUndoesTheTyping() {
        QFETCH(QString, field);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        DeleteGroup(frm, dialogs, "PDF");
        const std::string deleted = env.Read(env.paths.workingCopy);
        QVERIFY(Opened(frm, "DOC|RTF"));
        QWidget* widget = Control<QWidget>(frm, field.toUtf8().constData());
        const GroupData before = frm->CollectGroup();
        QTest::mouseClick(widget, Qt::LeftButton);
        QTest::keyClicks(widget, "77");
        QVERIFY(frm->CollectGroup() != before);
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(frm->CollectGroup(), before);
        QCOMPARE(env.Read(env.paths.workingCopy), deleted);
        QVERIFY(frm->Undo->isEnabled());
        QVERIFY(!frm->Redo->isEnabled());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // Open replaces the working copy: the steps of the document left are gone.
    void openClearsTheHistory() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        DeleteGroup(frm, dialogs, "PDF");
        const std::string other = env.Write(env.Doc("other.ini"), kSmallConfig);
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(other));
        QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(frm->DocumentPath(), other);
        QVERIFY(!frm->Undo->isEnabled());
        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A store that cannot be written is no step: after it there is nothing to undo.
    void aStoreThatFailsRecordsNothing_data() {
        using Step = std::function<void(TFrm*, ScriptedDialogs&)>;
        QTest::addColumn<Step>("prepare");
        QTest::addColumn<Step>("store");
        QTest::newRow("group switch") << Step([](TFrm* frm, ScriptedDialogs&) {
            Click(frm, "DOC|RTF");
            QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "9");
        }) << Step([](TFrm* frm, ScriptedDialogs& dialogs) {
            dialogs.answerMessage(Dialogs::Answer::Ok);
            Click(frm, "PDF");
        });
        QTest::newRow("delete") << Step([](TFrm* frm, ScriptedDialogs&) { Click(frm, "PDF"); })
                                << Step([](TFrm* frm, ScriptedDialogs& dialogs) {
                                       dialogs.answerMessage(Dialogs::Answer::Yes);
                                       dialogs.answerMessage(Dialogs::Answer::Ok);
                                       QTest::mouseClick(frm->DE, Qt::LeftButton);
                                   });
        QTest::newRow("thumbnail setting")
            << Step([](TFrm* frm, ScriptedDialogs&) { QTest::mouseClick(frm->ETS, Qt::LeftButton); })
            << Step([](TFrm* frm, ScriptedDialogs& dialogs) {
                   dialogs.answerMessage(Dialogs::Answer::Ok);
                   QCheckBox* aa = Control<QCheckBox>(frm, "AA");
                   QTest::mouseClick(aa, Qt::LeftButton, {}, QPoint(8, aa->height() / 2));
               });
    }
    void aStoreThatFailsRecordsNothing() {
        using Step = std::function<void(TFrm*, ScriptedDialogs&)>;
        QFETCH(Step, prepare);
        QFETCH(Step, store);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        prepare(frm, dialogs);
        {
            const FileSizeLimit limit(0);
            store(frm, dialogs);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.messages.size(), 1 + (QTest::currentDataTag() == QByteArray("delete")));
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
        QVERIFY(!frm->Undo->isEnabled());
    }

    // An Undo that cannot be written says so and leaves the file and the step as they were.
    void anUndoThatCannotBeWrittenKeepsTheStep() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        DeleteGroup(frm, dialogs, "PDF");
        const std::string deleted = env.Read(env.paths.workingCopy);
        dialogs.answerMessage(Dialogs::Answer::Ok);
        {
            const FileSizeLimit limit(deleted.size());
            UndoKey(frm);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.last().text.contains(QString::fromStdString(env.paths.workingCopy)));
        QCOMPARE(env.Read(env.paths.workingCopy), deleted);
        QVERIFY(frm->Undo->isEnabled());
        UndoKey(frm);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kSmallConfig));
    }
};

QTEST_MAIN(HistoryTest)
#include "tfrm_history_test.moc"
