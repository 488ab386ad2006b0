// SPDX-License-Identifier: MIT
// Every edit reaches the file and every unedited byte stays: the window is driven as a user
// drives it (clicks, drags, typing, keys) and the bytes on disk are checked afterwards.
#include "app/group_list.h"
#include "app_test_env.h"
#include "common/file_size_limit.h"
#include "editing/format_grid.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/ini_profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <sys/stat.h>

namespace {

QPoint EntryCentre(TFrm* frm, const QString& name) {
    QModelIndex item = frm->LV->Find(name);
    return item.isValid() ? frm->LV->visualRect(item).center() : QPoint(-1, -1);
}

// Clicks cell (row, column) of the grid, which opens its editor, and types `text` at its end
// without pressing Enter.
void TypeIntoCell(TFrm* frm, int row, int column, const QString& text) {
    FormatGrid* fs = Control<FormatGrid>(frm, "FS");
    const QModelIndex index = fs->model()->index(row, column);
    QTest::mouseClick(fs->viewport(), Qt::LeftButton, {}, fs->visualRect(index).center());
    QTRY_VERIFY(fs->ActiveEditor());
    QLineEdit* editor = fs->ActiveEditor();
    editor->setFocus();
    editor->end(false);
    QTest::keyClicks(editor, text);
}

constexpr int kParams = 3; // the Parameters column of the grid

} // namespace

class IntegrityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // Text typed into a cell and never confirmed with Enter is taken by every store, as if
    // Enter had been pressed.
    void typedCellTextReachesEveryStore_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("inDocument"); // else: in the working copy
        QTest::newRow("click another group") << "switch" << false;
        QTest::newRow("Ctrl+S") << "ctrl+s" << true;
        QTest::newRow("Save button") << "save button" << true;
        QTest::newRow("Ctrl+Q, answer Yes") << "ctrl+q" << true;
        QTest::newRow("Escape, answer Yes") << "escape" << true;
        QTest::newRow("New group") << "new group" << false;
    }
    void typedCellTextReachesEveryStore() {
        QFETCH(QString, action);
        QFETCH(bool, inDocument);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        Click(frm, "PDF");
        TypeIntoCell(frm, 0, kParams, " -typed");

        if (action == "switch") {
            Click(frm, "DOC|RTF");
        } else if (action == "ctrl+s") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else if (action == "save button") {
            QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        } else if (action == "ctrl+q" || action == "escape") {
            dialogs.answerMessage(Dialogs::Answer::Yes);
            if (action == "ctrl+q")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!frm->isVisible());
        } else if (action == "new group") {
            QTest::mouseClick(frm->NB, Qt::LeftButton);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string path = inDocument ? doc : env.paths.workingCopy;
        QCOMPARE(Key(path, "PDF", "Format_TXT"), std::string("pdftotext.exe\t%fn% - -typed\tText"));
        if (inDocument && action != "ctrl+q" && action != "escape")
            QCOMPARE(frm->SB->currentMessage(), QString::fromStdString(doc) + " saved");
    }

    // A delete that cannot reach the working copy keeps the group listed and says why.
    void aDeleteThatFailsKeepsTheEntry() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        const QString copy = QString::fromStdString(env.paths.workingCopy);
        QVERIFY(QFile::remove(copy));
        QVERIFY(QDir().mkpath(copy));
        dialogs.answerMessage(Dialogs::Answer::Yes); // really delete?
        dialogs.answerMessage(Dialogs::Answer::Ok);  // it was not deleted
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.last().text.contains(copy));
        QVERIFY(frm->LV->Find("PDF").isValid());
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("PDF"));
    }

    // A group store that cannot be written stops the Save it is part of: the document keeps its
    // bytes and nothing is reported as saved.
    void aGroupStoreThatFailsStopsTheSave() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        Click(frm, "PDF");
        QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "9");
        dialogs.answerMessage(Dialogs::Answer::Ok);
        {
            const FileSizeLimit limit(std::string(kSmallConfig).size());
            QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.contains(QString::fromStdString(env.paths.workingCopy)));
        QVERIFY(!frm->SB->currentMessage().endsWith(" saved"));
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
        QVERIFY(!QDir(QString::fromStdString(env.Root() + "docs/Cfg_Backup")).exists());
        // The edit is still on the page, and a later save writes it.
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Key(doc, "PDF", "HeaderSize"),
                 std::string(QString::number(Control<QSpinBox>(frm, "HS")->value()).toStdString()));
    }

    // Leaving the group for a settings view stores it; a store that cannot be written keeps
    // the group open with its edits, and the next way out stores them.
    void aGroupStoreThatFailsKeepsTheGroupOpen() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "9");
        const int hs = Control<QSpinBox>(frm, "HS")->value();
        const std::string before = env.Read(env.paths.workingCopy);
        dialogs.answerMessage(Dialogs::Answer::Ok);
        {
            const FileSizeLimit limit(before.size());
            QTest::mouseClick(frm->EGS, Qt::LeftButton);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.contains(QString::fromStdString(env.paths.workingCopy)));
        QVERIFY(!frm->EGS->isChecked());
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "EditExt"));
        QCOMPARE(frm->RememberedGroup(), frm->LV->Find("PDF"));
        QCOMPARE(env.Read(env.paths.workingCopy), before);

        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        QVERIFY(frm->ETS->isChecked());
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "HeaderSize"), std::to_string(hs));
    }

    // A thumbnail setting that its control stores at once and that cannot be written is
    // reported, and the control shows the stored value again: the page never shows a setting
    // that the working copy (and so a later save) does not hold.
    void aThumbnailKeyThatCannotBeStoredIsReportedAndUndone() {
        const char* const controls[] = {"AA", "DCF", "MR"};
        for (const char* name : controls) {
            AppTestEnv env;
            ScriptedDialogs dialogs;
            TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
            QTest::mouseClick(frm->ETS, Qt::LeftButton);
            const std::string before = env.Read(env.paths.workingCopy);
            const CommonSettings shown = frm->CollectCommon();
            dialogs.answerMessage(Dialogs::Answer::Ok);
            {
                const FileSizeLimit limit(before.size());
                if (std::string(name) == "AA")
                    QTest::mouseClick(Control<QCheckBox>(frm, name), Qt::LeftButton);
                else
                    QTest::keyClick(Control<QComboBox>(frm, name), Qt::Key_Down);
            }
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            QVERIFY2(dialogs.messages.size() == 1 && dialogs.messages.first().text.contains(
                                                         QString::fromStdString(env.paths.workingCopy)),
                     name);
            QCOMPARE(env.Read(env.paths.workingCopy), before);
            QVERIFY2(frm->CollectCommon() == shown, name);
        }
    }

    // A press on one entry dragged to another never leaves the highlight on an entry other than
    // the open group: Delete Group then deletes what the page shows.
    void pressAndDragInTheListKeepsHighlightAndOpenGroupTogether() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "DOC|RTF");
        QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "1");
        const int hs = Control<QSpinBox>(frm, "HS")->value();
        QWidget* viewport = frm->LV->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, EntryCentre(frm, "DOC|RTF"));
        QMouseEvent move(QEvent::MouseMove, EntryCentre(frm, "PDF"),
                         viewport->mapToGlobal(EntryCentre(frm, "PDF")), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, EntryCentre(frm, "PDF"));
        const QString open = Control<QLineEdit>(frm, "Ext")->text();
        QCOMPARE(frm->LV->Selected().data().toString(), open);

        dialogs.answerMessage(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.contains(open));
        QVERIFY(!frm->LV->Find(open).isValid());
        const QString kept = open == "PDF" ? "DOC|RTF" : "PDF";
        QVERIFY(frm->LV->Find(kept).isValid());
        if (kept == "DOC|RTF")
            QCOMPARE(Key(env.paths.workingCopy, "DOC|RTF", "HeaderSize"), std::to_string(hs));
    }

    // The first group of a document without groups is written, as later groups are.
    void aNewGroupInADocumentWithoutGroupsIsWritten_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("byCommonView");
        QTest::newRow("common sections only, Set it!") << QByteArray("[General]\r\nLogging=1\r\n") << false;
        QTest::newRow("missing document, Set it!") << QByteArray() << false;
        QTest::newRow("missing document, common view") << QByteArray() << true;
    }
    void aNewGroupInADocumentWithoutGroupsIsWritten() {
        QFETCH(QByteArray, document);
        QFETCH(bool, byCommonView);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc =
            document.isEmpty() ? env.Doc("new.ini") : env.Write(env.Doc(), document.toStdString());
        TFrm* frm = env.Start(doc);
        QCOMPARE(frm->LV->Count(), 0);
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "xyz");
        QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "7");
        if (byCommonView)
            QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(frm->LV->Find("XYZ").isValid());
        QCOMPARE(Key(env.paths.workingCopy, "XYZ", "HeaderSize"),
                 std::to_string(Control<QSpinBox>(frm, "HS")->value()));
    }

    void newGroupAfterTheCommonConvertersGroupCanBeNamed() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "COMMONCONV");
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QVERIFY(Control<QGroupBox>(frm, "CData")->isEnabled());
        QVERIFY(Control<QLineEdit>(frm, "Ext")->isEnabled());
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "odt");
        QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(frm->LV->Find("ODT").isValid());
    }

    // Tab walks the grid cell by cell along the row, then to the next row; Shift+Tab back.
    void tabWalksAlongTheRow() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm =
            env.Start(env.Write(env.Doc(), "[A]\r\nFormat_TXT=a\tp\td\r\nFormat_RTF=b\tq\te\r\n\r\n"));
        Click(frm, "A");
        TypeIntoCell(frm, 0, 1, "X"); // the Format cell
        QTest::keyClick(Control<FormatGrid>(frm, "FS")->ActiveEditor(), Qt::Key_Tab);
        QTRY_COMPARE(Control<FormatGrid>(frm, "FS")->currentIndex().column(), 2);
        QCOMPARE(Control<FormatGrid>(frm, "FS")->currentIndex().row(), 0);
        QTRY_VERIFY(Control<FormatGrid>(frm, "FS")->ActiveEditor());
        QTest::keyClick(Control<FormatGrid>(frm, "FS")->ActiveEditor(), Qt::Key_Tab);
        QTRY_COMPARE(Control<FormatGrid>(frm, "FS")->currentIndex().column(), 3);
        QTRY_VERIFY(Control<FormatGrid>(frm, "FS")->ActiveEditor());
        QTest::keyClicks(Control<FormatGrid>(frm, "FS")->ActiveEditor(), "Z");
        QTest::keyClick(Control<FormatGrid>(frm, "FS")->ActiveEditor(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(Control<FormatGrid>(frm, "FS")->currentIndex().column(), 2);
        QCOMPARE(Control<FormatGrid>(frm, "FS")->currentIndex().row(), 0);
        Click(frm, "A"); // nothing else to open: the page is stored at the save below
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        // The cell entered by Tab has its text selected, so typing replaces it.
        QCOMPARE(Key(env.Doc(), "A", "Format_TXTX"), std::string("a\tZ\td"));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(IntegrityTest)
#include "tfrm_integrity_test.moc"
