// SPDX-License-Identifier: MIT
// The converter marks of the format lines grid in the main window: the Application cell of a
// line whose converter the format-line test would not find carries a warning icon and a tip
// naming where it was looked for. Real files in the test's folder; the host path is typed into
// its field on the common page as a user types it.
#include "app/group_list.h"
#include "editing/format_grid.h"
#include "gui/app/app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include <QApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <memory>

class TFrmConverterMarksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppTestEnv> env;
    std::unique_ptr<ScriptedDialogs> dialogs;
    TFrm* frm = nullptr;
    std::string hostA, hostB, later;

    FormatGrid* grid() const { return Control<FormatGrid>(frm, "FS"); }
    QModelIndex appCell(int row) const { return grid()->model()->index(row, FormatLineModel::App); }
    bool marked(int row) const { return !appCell(row).data(Qt::DecorationRole).value<QIcon>().isNull(); }

    // The tip a user sees when the mouse rests on the row's Application cell (empty: none).
    QString tipOf(int row) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return "(the last tip stays)";
        const QModelIndex cell = appCell(row);
        grid()->scrollTo(cell);
        const QPoint at = grid()->visualRect(cell).center();
        QHelpEvent help(QEvent::ToolTip, at, grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Types `text` over the host field on the common page and leaves it with Tab.
    void typeHostPath(const std::string& text) {
        QTest::mouseClick(frm->EGS, Qt::LeftButton, {}, QPoint(8, frm->EGS->height() / 2));
        auto* tcp = Control<QLineEdit>(frm, "TCP");
        QVERIFY(tcp->isVisible());
        QTest::mouseClick(tcp, Qt::LeftButton);
        QTest::keyClick(tcp, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tcp, QString::fromStdString(text));
        QTest::keyClick(tcp, Qt::Key_Tab);
        QVERIFY(!tcp->hasFocus());
    }

    // Clicks the Application cell of `row`, types `keys` ('\b' is Backspace) at its end and
    // leaves it with Enter.
    void editApp(int row, const QString& keys) {
        const QPoint at = grid()->visualRect(appCell(row)).center();
        for (int attempt = 0; attempt < 2 && !grid()->ActiveEditor(); ++attempt)
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(grid()->ActiveEditor());
        QLineEdit* editor = grid()->ActiveEditor();
        QTest::keyClick(editor, Qt::Key_End);
        for (const QChar c : keys) {
            if (c == '\b')
                QTest::keyClick(editor, Qt::Key_Backspace);
            else
                QTest::keyClick(editor, c.toLatin1());
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid()->IsEditing());
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void init() {
        env = std::make_unique<AppTestEnv>();
        dialogs = std::make_unique<ScriptedDialogs>();
        env->Folder().MakeFolder("hostA");
        env->Folder().MakeFolder("hostB");
        hostA = env->Root() + "hostA/";
        hostB = env->Root() + "hostB/";
        later = env->Root() + "docs/later.exe";
        env->Write(hostB + "conv.exe", "MZ");
        const std::string present = env->Write(env->Root() + "docs/present.exe", "MZ");
        env->Write(env->paths.settingsFile, "[General]\r\nSubstTCPathIfEmpty=" + hostA + "\r\n");
        const std::string doc = std::string(kSmallConfig) +
                                "[CNV]\r\n"
                                "Format_TXT=%tcc%\\conv.exe\t%fn%\tHost\r\n"
                                "Format_HTML=" +
                                present +
                                "\t%fn%\tPresent\r\n"
                                "Format_TXT=fc-no-such-converter\t%fn%\tOn the search path\r\n"
                                "Format_ACTIVEX={00000000-0000-0000-0000-000000000000}\t\tControl\r\n"
                                "Format_IMAGE=\t%fn%\tNo file\r\n"
                                "Format_TXT=one.exe|two.exe\t%fn%\tCommon\r\n"
                                "Format_TXT=" +
                                later + "\t%fn%\tLater\r\n\r\n";
        frm = env->Start(env->Write(env->Doc(), doc));
        QVERIFY(frm);
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        Click(frm, "CNV");
        QCOMPARE(grid()->RowCount(), 7);
    }

    void cleanup() {
        QToolTip::hideText();
        env->windows.Frm->DiscardAndClose();
        env.reset();
        dialogs.reset();
    }

    // Missing converters are marked with where they were looked for; a present file, an
    // ActiveX line, a line naming no file and a list of common converters are not.
    void aMissingConverterIsMarkedWithThePathLookedFor() {
        const struct {
            int row;
            QString tip; // empty: not marked, the cell's own text is its tip
        } cases[] = {
            {0, QString::fromStdString("Converter not found: " + hostA + "/conv.exe")},
            {1, {}},
            {2, "Converter not found on the search path: fc-no-such-converter"},
            {3, {}},
            {4, {}},
            {5, {}},
            {6, QString::fromStdString("Converter not found: " + later)},
        };
        for (const auto& c : cases) {
            QCOMPARE(marked(c.row), !c.tip.isEmpty());
            const QString own = appCell(c.row).data(Qt::DisplayRole).toString();
            QCOMPARE(tipOf(c.row), c.tip.isEmpty() ? own : c.tip);
        }
    }

    // A converter that appears is found when its cell is edited, even back to a path looked
    // up before; the edit reaches the file unchanged.
    void anEditedCellIsLookedUpAgain() {
        QVERIFY(marked(6));
        env->Write(later, "MZ");
        QVERIFY(marked(6)); // the look-up is kept while nothing changes
        editApp(6, "x");
        QCOMPARE(tipOf(6), QString::fromStdString("Converter not found: " + later + "x"));
        editApp(6, "\b");
        QVERIFY(!marked(6));
        QCOMPARE(tipOf(6), QString::fromStdString(later));
        Click(frm, "PDF"); // stores the group left
        QVERIFY(AppTestEnv::Read(frm->WorkingCopy()).find("Format_TXT=" + later + "\t%fn%\tLater\r\n") !=
                std::string::npos);
    }

    // A new host path redraws the marks at once; back in the group, the line found in the new
    // host folder is unmarked and the file is as it was.
    void aNewHostPathRefreshesTheMarks() {
        QVERIFY(marked(0));
        const std::string before = AppTestEnv::Read(frm->WorkingCopy());
        QSignalSpy redrawn(grid()->Model(), &QAbstractItemModel::dataChanged);
        typeHostPath(hostB);
        QVERIFY(!redrawn.isEmpty());
        const auto range = redrawn.last();
        QVERIFY(range[0].toModelIndex().column() <= FormatLineModel::App);
        QVERIFY(range[1].toModelIndex().column() >= FormatLineModel::App);
        QCOMPARE(range[1].toModelIndex().row(), 6);
        Click(frm, "CNV");
        QVERIFY(!marked(0));
        QCOMPARE(tipOf(0), QString("%tcc%\\conv.exe"));
        QVERIFY(marked(2));
        QCOMPARE(AppTestEnv::Read(frm->WorkingCopy()), before);
    }
};

QTEST_MAIN(TFrmConverterMarksTest)
#include "tfrm_converter_marks_test.moc"
