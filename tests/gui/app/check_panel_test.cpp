// SPDX-License-Identifier: MIT
// "Check configuration" in the window: F7 or Tools lists the findings of the working copy in
// the check panel and writes nothing; a double click or Enter on a finding opens its group the
// way a click on its list entry does and selects its format line.
#include "app/check_panel.h"
#include "app/group_list.h"
#include "app_test_env.h"
#include "editing/format_grid.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "qt_adapters/translations.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

namespace {

// The rows of check_findings.ini as the panel shows them: line, group, what, what the plugin does.
const QList<QStringList> kFindingRows = {
    {"9", "DOC|RTF", "unknown key HeaderSise", "no reader uses it; the plugin ignores the line"},
    {"11", "DOC|RTF", "more than one viewer default (Default)", "the plugin uses the one on line 10"},
    {"13", "DOC|RTF", "more than one thumbnail default (DefaultForThumbnail)",
     "the plugin uses the one on line 12"},
    {"15", "DOC|RTF", "converter \"%tcc%\\bin\\missing.exe\" not found",
     "the plugin cannot run this format line"},
    {"16", "DOC|RTF", "unknown placeholder %pages% in Parameters",
     "the plugin hands it to the converter as written"},
    {"18", "rtf|WRI", "extension RTF is also in [DOC|RTF] on line 8", "the plugin uses [DOC|RTF] for it"},
    {"21", "|", "section without extensions", "the plugin uses it for no file"},
    {"24", "doc|rtf", "section [doc|rtf] again, first on line 8",
     "the plugin reads the first one only and ignores this one"},
};

std::string Fixture(const char* name) {
    return ReadWholeFile(std::string(FC_FIXTURES_DIR) + "/config/" + name).bytes;
}

// A run whose host folder holds the converter %tcc%\bin\conv.exe and no other.
TFrm* StartWithHost(AppTestEnv& env, const std::string& bytes) {
    const std::string host = env.Root() + "host/";
    QDir().mkpath(QString::fromStdString(host + "bin"));
    env.Write(host + "bin/conv.exe", "converter");
    env.Write(env.paths.settingsFile, "[General]\r\nSubstTCPathIfEmpty=" + host + "\r\n");
    return env.Start(env.Write(env.Doc(), bytes));
}

QTreeWidget* Findings(TFrm* frm) {
    return Control<QTreeWidget>(frm, "CheckFindings");
}

QList<QStringList> Rows(TFrm* frm) {
    QList<QStringList> rows;
    QTreeWidget* view = Findings(frm);
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QStringList row;
        for (int column = 0; column < view->columnCount(); ++column)
            row << view->topLevelItem(i)->text(column);
        rows << row;
    }
    return rows;
}

// F7 where the user is: in the focused control.
void PressF7(TFrm* frm) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : frm, Qt::Key_F7);
}

void ChooseFromMenu(TFrm* frm, QMenu* menu, QAction* item) {
    QMenuBar* bar = frm->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

void TypeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// The finding's row where the user double-clicks it, scrolled into view first.
void DoubleClickFinding(TFrm* frm, int row) {
    QTreeWidget* view = Findings(frm);
    QTreeWidgetItem* item = view->topLevelItem(row);
    QVERIFY(item);
    view->scrollToItem(item);
    const QPoint at = view->visualItemRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Clicks the finding, then presses Enter on it.
void EnterOnFinding(TFrm* frm, int row) {
    QTreeWidget* view = Findings(frm);
    QTreeWidgetItem* item = view->topLevelItem(row);
    QVERIFY(item);
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
    QTest::keyClick(view, Qt::Key_Return);
}

} // namespace

class CheckPanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // Each kind of finding on its line; the open group's edit is not stored for the check, and
    // neither the working copy nor the document changes.
    void listsEveryFindingAndWritesNothing() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = StartWithHost(env, Fixture("check_findings.ini"));
        QVERIFY(frm);
        QVERIFY(!frm->CheckPanel->isVisible());
        Click(frm, "RTF|WRI");
        TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
        const std::string working = env.Read(env.paths.workingCopy);
        const std::string document = env.Read(env.Doc());

        PressF7(frm);
        QVERIFY(frm->CheckPanel->isVisible());
        QCOMPARE(frm->dockWidgetArea(frm->CheckPanel), Qt::BottomDockWidgetArea);
        QCOMPARE(Rows(frm), kFindingRows);
        QVERIFY(!Control<QLabel>(frm, "CheckStatus")->isVisible());
        QVERIFY(env.Read(env.paths.workingCopy) == working);
        QVERIFY(env.Read(env.Doc()) == document);
        // The edit stays on the page, to be stored when the group is left.
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 4096);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void aFindingOpensItsGroup_data() {
        QTest::addColumn<int>("finding");
        QTest::addColumn<bool>("enter"); // Enter on the row, else a double click
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("gridRow"); // -1: the finding names no format line
        QTest::newRow("a missing converter") << 3 << false << "DOC|RTF" << 1;
        QTest::newRow("an unknown placeholder, by Enter") << 4 << true << "DOC|RTF" << 2;
        QTest::newRow("a key") << 0 << true << "DOC|RTF" << -1;
        QTest::newRow("an extension claimed twice") << 5 << false << "RTF|WRI" << -1;
        QTest::newRow("a second section of a name") << 7 << false << "DOC|RTF" << -1;
    }
    // The group open before is stored first, as a click on the list stores it.
    void aFindingOpensItsGroup() {
        QFETCH(int, finding);
        QFETCH(bool, enter);
        QFETCH(QString, group);
        QFETCH(int, gridRow);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = StartWithHost(env, Fixture("check_findings.ini"));
        QVERIFY(frm);
        Click(frm, "|");
        TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QVERIFY(frm->CheckPanel->isVisible());

        if (enter)
            EnterOnFinding(frm, finding);
        else
            DoubleClickFinding(frm, finding);
        QCOMPARE(Key(env.paths.workingCopy, "|", "HeaderSize"), std::string("4096"));
        QCOMPARE(frm->CurrentView(), TFrm::View::Group);
        QCOMPARE(GroupListView::Text(frm->RememberedGroup()), group);
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), group);
        FormatGrid* grid = Control<FormatGrid>(frm, "FS");
        if (gridRow >= 0) {
            QCOMPARE(grid->FocusedRow(), gridRow);
            QCOMPARE(grid->SelectedRows(), std::vector<int>{gridRow});
            QVERIFY(grid->hasFocus());
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A finding whose group has gone, or whose section is no group, says so and opens nothing.
    void aFindingWithoutItsGroupSaysSo() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = StartWithHost(env, Fixture("check_findings.ini") + "[general]\r\n");
        QVERIFY(frm);
        PressF7(frm);
        QCOMPARE(Rows(frm).size(), kFindingRows.size() + 1);
        QCOMPARE(Rows(frm).last().at(1), "general");

        Click(frm, "RTF|WRI");
        dialogs.answerMessage(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QVERIFY(!frm->LV->Find("RTF|WRI").isValid());
        const std::string working = env.Read(env.paths.workingCopy);
        DoubleClickFinding(frm, 5);
        QCOMPARE(frm->SB->currentMessage(), "Group [rtf|WRI] no longer exists.");
        DoubleClickFinding(frm, 8);
        QCOMPARE(frm->SB->currentMessage(), "[general] is no group: the window has no page for it.");
        QVERIFY(env.Read(env.paths.workingCopy) == working);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A finding of a group that the filter hides opens it all the same.
    void aFindingOpensAGroupTheFilterHides() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = StartWithHost(env, Fixture("check_findings.ini"));
        QVERIFY(frm);
        PressF7(frm);
        TypeInto(frm->GroupFilter, "WRI");
        QVERIFY(!frm->LV->Find("DOC|RTF").isValid());
        DoubleClickFinding(frm, 3);
        QCOMPARE(GroupListView::Text(frm->RememberedGroup()), "DOC|RTF");
        QCOMPARE(Control<FormatGrid>(frm, "FS")->FocusedRow(), 1);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // From the Tools menu; another document loaded drops the findings of the one before.
    void aCleanDocumentHasNoFinding() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = StartWithHost(env, Fixture("check_findings.ini"));
        QVERIFY(frm);
        QCOMPARE(frm->menuBar()->actions().indexOf(frm->Tools1->menuAction()),
                 frm->menuBar()->actions().indexOf(frm->Help1->menuAction()) - 1);
        QCOMPARE(frm->CheckConfiguration->shortcut(), QKeySequence(Qt::Key_F7));
        ChooseFromMenu(frm, frm->Tools1, frm->CheckConfiguration);
        QCOMPARE(Rows(frm).size(), kFindingRows.size());

        const std::string clean = env.Write(env.Doc("clean.ini"), Fixture("check_clean.ini"));
        // The working copy has gained the common keys: Open offers to save them first.
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(clean));
        QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!frm->CheckPanel->isVisible());
        QCOMPARE(Rows(frm).size(), 0);

        ChooseFromMenu(frm, frm->Tools1, frm->CheckConfiguration);
        QVERIFY(frm->CheckPanel->isVisible());
        QCOMPARE(Rows(frm).size(), 0);
        QVERIFY(Control<QLabel>(frm, "CheckStatus")->isVisible());
        QCOMPARE(Control<QLabel>(frm, "CheckStatus")->text(), "No findings.");
        QVERIFY(env.Read(clean) == Fixture("check_clean.ini"));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // In German the same findings read as German sentences around the document's own words.
    void theFindingsSpeakTheUsersLanguage() {
        QCOMPARE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)).size(), 2);
        const auto english = qScopeGuard([] {
            for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        });
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = StartWithHost(env, Fixture("check_findings.ini"));
        QVERIFY(frm);
        PressF7(frm);
        const QList<QStringList> rows = Rows(frm);
        QCOMPARE(rows.size(), kFindingRows.size());
        QCOMPARE(rows[3], (QStringList{"15", "DOC|RTF", "Konverter „%tcc%\\bin\\missing.exe“ nicht gefunden",
                                       "das Plugin kann diese Formatzeile nicht ausführen"}));
        QCOMPARE(rows[5], (QStringList{"18", "rtf|WRI", "Endung RTF steht auch in [DOC|RTF] in Zeile 8",
                                       "das Plugin nimmt dafür [DOC|RTF]"}));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A working copy that cannot be read is said so; the panel shows nothing of it.
    void anUnreadableWorkingCopyIsReported() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = StartWithHost(env, Fixture("check_findings.ini"));
        QVERIFY(frm);
        QVERIFY(QFile::remove(QString::fromStdString(env.paths.workingCopy)));
        dialogs.answerMessage(Dialogs::Answer::Ok);
        PressF7(frm);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const QString said = dialogs.messages.last().text;
        QVERIFY2(said.startsWith("Cannot check the configuration:\nthe working copy " +
                                 QString::fromStdString(env.paths.workingCopy) + " could not be read:\n"),
                 qPrintable(said));
        QVERIFY(!frm->CheckPanel->isVisible());
        QVERIFY(!env.Exists(env.paths.workingCopy));
    }
};

QTEST_MAIN(CheckPanelTest)
#include "check_panel_test.moc"
