// SPDX-License-Identifier: MIT
// The format-line grid and its dialogs, driven as a user would, with every modal window
// answered through the Dialogs seam.
#include "common/test_folder.h"
#include "editing/activex_selector.h"
#include "editing/description_popup.h"
#include "editing/format_grid.h"
#include "editing/format_line_commands.h"
#include "editing/format_line_dialog.h"
#include "gui/support/scripted_dialogs.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace {

// Builds a FormatLineRow from its fields in column order: viewer default, type, application,
// parameters, description, thumbnail default. Omitted trailing fields stay empty, so Row("", "A")
// is a row with only a type set.
FormatLineRow Row(std::string def, std::string type, std::string app = {}, std::string params = {},
                  std::string desc = {}, std::string thumb = {}) {
    return {std::move(def),    std::move(type), std::move(app),
            std::move(params), std::move(desc), std::move(thumb)};
}

// Reads one column from the grid's Rows() snapshot, in row order. A test can then check the whole
// column against a single vector, and a row that moved takes its cell with it.
std::vector<std::string> Column(const FormatGrid& grid, int column) {
    std::vector<std::string> out;
    for (const FormatLineRow& row : grid.Rows())
        out.push_back(RowCell(row, column));
    return out;
}

} // namespace

// Each test slot runs between init and cleanup, so it gets a new window, grid, command set and the
// three forms. The scripted dialogs answer every modal window the test opens.
class FormatGridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // The grid, the three forms and the command set are raw pointers with the window as their Qt
    // parent. window.reset() in cleanup deletes them, and they dangle until the next init.
    FormatGrid* grid = nullptr;
    TForm1* form1 = nullptr;
    TAxCtl* axCtl = nullptr;
    TAFForm* afForm = nullptr;
    FormatLineCommands* commands = nullptr;
    // Gets each file name that FormatLineCommands reports through the callback given in init. init
    // seeds it with a non-empty path, so an empty value afterwards shows the callback ran with an
    // empty name.
    QString lastChosen;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Asks the grid's style where it draws the check indicator inside the cell's visual rect. The
    // point returned is in viewport coordinates, so a click there hits the box itself and not just
    // the cell.
    QPoint checkBoxCentre(int row, int column) const {
        QStyleOptionViewItem opt;
        opt.initFrom(grid);
        opt.rect = grid->visualRect(grid->Model()->index(row, column));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        return grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid).center();
    }
    // Item views take mouse input on their viewport, so the click goes to the viewport and not to
    // the grid.
    void clickCheck(int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, checkBoxCentre(row, column));
    }

    // Only moves the current index, but the placeholder tests show this is enough to give the cell
    // an active editor. Tests that need no editor call LeaveEditMode afterwards.
    void focusCell(int row, int column) { grid->setCurrentIndex(grid->Model()->index(row, column)); }

private Q_SLOTS:
    // Makes Qt open its own widget dialogs instead of platform-native ones.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // The ScriptedDialogs object is created before any widget, so an answer is in place before
    // anything can open a window. The window is shown and exposed before a test runs, so
    // visualRect and the synthetic mouse events work on real geometry.
    void init() {
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<QWidget>();
        grid = new FormatGrid(window.get());
        grid->resize(900, 300);
        form1 = new TForm1(window.get());
        axCtl = new TAxCtl(window.get());
        afForm = new TAFForm(window.get());
        lastChosen = QStringLiteral("/earlier/choice.txt");
        // The callback captures this and writes to lastChosen, so the command set must not outlive
        // the test object. It is parented to the window, which cleanup deletes first.
        commands = new FormatLineCommands(
            grid, form1, axCtl, afForm, [this](const QString& file) { lastChosen = file; }, window.get());
        // Checks every model change against the item-model rules for the whole test and fails the
        // test through QtTest if a rule is broken. It is deleted along with the grid.
        new QAbstractItemModelTester(grid->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     grid);
        window->resize(920, 320);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Key clicks in the tests are sent to the grid, and focus makes it the widget that handles
        // them.
        grid->setFocus();
    }

    // A dialog no answer was queued for fails the test when it appears; answers left unused
    // fail it here.
    void cleanup() {
        // The widgets go first, so none of them outlives the ScriptedDialogs object that answers
        // their dialogs.
        window.reset();
        dialogs.reset();
    }

    // Insert on an empty grid adds row 0, focuses and selects it, and opens an editor. Both check
    // columns start unchecked. The Addentry1 action then appends a second row, which becomes row 1
    // and is focused.
    void insertOnEmptyGridStartsEditingTheNewRow() {
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(grid->RowCount(), 1);
        QCOMPARE(grid->FocusedRow(), 0);
        QCOMPARE(grid->SelectedRows(), std::vector<int>{0});
        QVERIFY(grid->IsEditing());
        QVERIFY(grid->ActiveEditor() != nullptr);
        for (int column : {FormatLineModel::Def, FormatLineModel::DefThumb})
            QCOMPARE(grid->Model()->index(0, column).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The menu item does the same as the key.
        grid->Addentry1->trigger();
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(grid->FocusedRow(), 1);
    }

    // A right click moves the focus but opens no editor. The popup it shows is hidden so the next
    // left click reaches the viewport. QTRY_VERIFY waits because the editor need not open within
    // the click itself.
    void rightClickFocusesTheRowWithoutOpeningAnEditor() {
        grid->SetRows({Row("", "A", "a.exe"), Row("", "B", "b.exe")});
        const QPoint cell = grid->visualRect(grid->Model()->index(1, FormatLineModel::App)).center();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell);
        QCOMPARE(grid->FocusedRow(), 1);
        QVERIFY(!grid->IsEditing());
        grid->FSpopup->hide();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTRY_VERIFY(grid->IsEditing());
    }

    void ctrlDeleteAsksAndRemovesOnlyOnYes() {
        grid->SetRows({Row("", "A"), Row("", "B"), Row("", "C")});
        // Selects whole rows. With rows 0 and 2 selected, a Yes should remove A and C.
        const auto selectRows = [this](std::initializer_list<int> rows) {
            grid->clearSelection();
            for (int r : rows)
                grid->selectionModel()->select(grid->Model()->index(r, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        selectRows({0, 2});
        // The answer is queued before the key press, so the message box that the key opens is
        // answered No.
        dialogs->answerMessage(Dialogs::Answer::No);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(dialogs->messageTexts(), QStringList{"Really wish to DELETE selected entries?"});
        QCOMPARE(dialogs->messages[0].caption, QStringLiteral("DELETE entries"));
        QCOMPARE(grid->RowCount(), 3);

        // Other modifier combinations are not the delete command: no question, nothing removed.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(grid->RowCount(), 3);

        // With Yes, the Delete1 action removes the two selected rows and leaves only B.
        dialogs->answerMessage(Dialogs::Answer::Yes);
        grid->Delete1->trigger();
        QCOMPARE(Column(*grid, FormatLineModel::CType), std::vector<std::string>{"B"});

        grid->clearSelection();
        dialogs->answerMessage(Dialogs::Answer::Yes);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(dialogs->messages.size(), 3); // still asked with nothing selected
        // Yes with nothing selected still asks but removes nothing: B remains.
        QCOMPARE(grid->RowCount(), 1);
    }

    // Checking row 2's viewer default clears it on every other row. Row 0's "True" becomes
    // "False", and even row 1's empty cell is written as "False". A second click unchecks row 2,
    // leaving no default. Thumbnail defaults follow no such rule: rows 0 and 1 both become "True",
    // and row 2 keeps its empty cell.
    void viewerDefaultStaysOnOneRowThumbDefaultDoesNot() {
        grid->SetRows({Row("True", "A"), Row("", "B"), Row("False", "C")});
        clickCheck(2, FormatLineModel::Def);
        QCOMPARE(Column(*grid, FormatLineModel::Def), (std::vector<std::string>{"False", "False", "True"}));
        clickCheck(2, FormatLineModel::Def);
        QCOMPARE(Column(*grid, FormatLineModel::Def), (std::vector<std::string>{"False", "False", "False"}));
        clickCheck(0, FormatLineModel::DefThumb);
        clickCheck(1, FormatLineModel::DefThumb);
        QCOMPARE(Column(*grid, FormatLineModel::DefThumb), (std::vector<std::string>{"True", "True", ""}));
    }

    // When the application text starts with a %…% placeholder, the chooser gets neither a file
    // name nor a folder. An empty answer keeps the cell text but still calls the callback with an
    // empty name, which clears lastChosen.
    void executableChooserProposesNothingForAPlaceholderAndKeepsTheTextOnCancel() {
        grid->SetRows({Row("", "TXT", "%tcc%\\tools\\conv.exe")});
        focusCell(0, FormatLineModel::App);
        dialogs->answerOpenFile(QString());
        commands->AppButtonClick();
        QCOMPARE(dialogs->fileCalls.size(), 1);
        QVERIFY(!dialogs->fileCalls[0].save);
        const Dialogs::FileRequest& r = dialogs->fileCalls[0].request;
        QCOMPARE(r.title, QStringLiteral("Use Executable"));
        QCOMPARE(r.fileName, QString());
        QCOMPARE(r.folder, QString());
        QCOMPARE(r.defaultSuffix, QStringLiteral("exe"));
        QVERIFY(r.filter.startsWith(QStringLiteral("Executables (*.exe;*.com;*.bat;*.cmd;*.pif)")));
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::App), std::string("%tcc%\\tools\\conv.exe"));
        QCOMPARE(lastChosen, QString());

        // A chosen path containing a blank is stored exactly as returned, without quotes, and
        // reported to the callback.
        dialogs->answerOpenFile(QStringLiteral("/opt/conv tools/pdf2txt"));
        commands->AppButtonClick();
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::App), std::string("/opt/conv tools/pdf2txt"));
        QCOMPARE(lastChosen, QStringLiteral("/opt/conv tools/pdf2txt"));
    }

    // The registry fixture is named through an environment variable. The selector preselects the
    // line whose identifier is already in the cell and shows that identifier in its memo. The
    // confirmed line's identifier is appended after the existing one.
    void activexSelectorAppendsASecondIdentifier() {
        qputenv("FILTER_CFG_REGISTRY", QByteArray(FC_FIXTURES_DIR) + "/editing/wine_typelibs.reg");
        grid->SetRows({Row("", "ActiveX", "{CCCC0000-0000-0000-0000-000000000003}")});
        focusCell(0, FormatLineModel::App);
        QString shownDetails;
        int preselected = -1;
        dialogs->answerExec([&](QDialog* d) {
            auto* ax = qobject_cast<TAxCtl*>(d);
            // The dialog's state is read before the lambda changes the current line.
            preselected = ax->LB->currentRow();
            shownDetails = ax->Memo1->toPlainText();
            // Double-clicking a line confirms it as OK does.
            ax->LB->setCurrentItem(ax->LB->findItems("Sample Viewer Control", Qt::MatchExactly).first());
            ax->LBDblClick();
            // The answer is whatever result LBDblClick left on the dialog, so a double-click that
            // did not accept would give no change to the cell.
            return ax->result();
        });
        commands->AppButtonClick();
        // The preselected row number is looked up in the selector's list after the dialog has
        // closed.
        QCOMPARE(axCtl->LB->item(preselected)->text(), QStringLiteral("Numeric File Library"));
        QCOMPARE(shownDetails, QStringLiteral("{CCCC0000-0000-0000-0000-000000000003}\nNothing !!!"));
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::App),
                 std::string("{CCCC0000-0000-0000-0000-000000000003}{aaaa0000-0000-0000-0000-000000000001}"));

        // The list is read once per run: a changed registry file is not read again.
        qputenv("FILTER_CFG_REGISTRY", QByteArray(FC_FIXTURES_DIR) + "/editing/truncated.reg");
        grid->Model()->SetCell(0, FormatLineModel::App, "{AAAA0000-0000-0000-0000-000000000001}");
        // A plain Rejected answer closes the selector without touching it.
        dialogs->answerExec(QDialog::Rejected);
        commands->AppButtonClick();
        QCOMPARE(axCtl->LB->count(), 4); // the win64-only library is listed too
        // An identifier that differs only in letter case preselects the first line; Cancel
        // changes nothing.
        QCOMPARE(axCtl->LB->currentRow(), 0);
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::App),
                 std::string("{AAAA0000-0000-0000-0000-000000000001}"));
        qunsetenv("FILTER_CFG_REGISTRY");
    }

    // The test folder's path ends in a separator, so adding "my tools/..." to it gives a full
    // path. Each case stores the application differently. A text that names an existing file is
    // stored whole. Otherwise only the first blank-separated token is kept, so "<path> -q" becomes
    // "<root>my". A quoted path is stored without its quotes or the arguments after them.
    void dialogWritesBackThisRowOnly() {
        const TestFolder folder;
        const QString root = QFile::decodeName(folder.Path().c_str());
        const QString existing = root + QStringLiteral("my tools/conv one.sh");
        folder.MakeFolder("my tools");
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QFile(existing).open(QIODevice::WriteOnly);
        grid->SetRows(
            {Row("True", "TXT", "a.exe", "%fn%", "first", "True"), Row("", "PDF", "b.exe", "", "", "")});
        focusCell(1, FormatLineModel::CType);
        struct Case {
            QString app;
            std::string stored;
        };
        const Case cases[] = {
            {existing, existing.toStdString()},                       // names a file: whole
            {existing + QStringLiteral(" -q"), folder.Path() + "my"}, // else its first token
            {QStringLiteral("\"C:\\Program Files\\x.exe\" -a"), "C:\\Program Files\\x.exe"},
        };
        for (const Case& c : cases) {
            // The type check rejects the dialog when its fields show stale values. The first pass
            // must see "PDF", and later passes see "HTML" from the earlier write. A rejection then
            // makes the row comparison fail.
            dialogs->answerExec([&](QDialog*) {
                // Every field shows the focused row, nothing of an earlier use.
                if (afForm->FT->text() != QStringLiteral("PDF") &&
                    afForm->FT->text() != QStringLiteral("HTML"))
                    return int(QDialog::Rejected);
                afForm->FT->setText(QStringLiteral("html"));
                afForm->App->edit()->setText(c.app);
                afForm->Params->setText(QStringLiteral("%fn% %o%"));
                afForm->Desc->setText(QStringLiteral("new desc"));
                afForm->SDV->setChecked(true);
                afForm->SDT->setChecked(false);
                return int(QDialog::Accepted);
            });
            // A double-click on row 1 opens the dialog for that row. Typed "html" is stored as
            // "HTML", the viewer default becomes "True" and the thumbnail default "False".
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->Model()->index(1, FormatLineModel::Def)).center());
            const std::vector<FormatLineRow> rows = grid->Rows();
            QCOMPARE(rows[1], Row("True", "HTML", c.stored, "%fn% %o%", "new desc", "False"));
            // The dialog does not apply the one-default rule: row 0 keeps its marks.
            QCOMPARE(rows[0], Row("True", "TXT", "a.exe", "%fn%", "first", "True"));
        }
        // Cancel leaves the row untouched.
        dialogs->answerExec([&](QDialog*) {
            afForm->FT->setText(QStringLiteral("zzz"));
            return int(QDialog::Rejected);
        });
        // FSDblClick opens the same dialog directly. A reject discards the "zzz" typed into it.
        commands->FSDblClick();
        QCOMPARE(grid->Model()->Cell(1, FormatLineModel::CType), std::string("HTML"));
    }

    // "aCtIvEx" counts as ActiveX, so the dialog's browse button opens the selector and no file
    // dialog. The answers are used in the order the windows appear: the outer dialog's lambda
    // clicks browse, and the selector opened by that click takes the second answer.
    void dialogBrowseOpensTheSelectorForActivexInAnyCase() {
        qputenv("FILTER_CFG_REGISTRY", QByteArray(FC_FIXTURES_DIR) + "/editing/wine_typelibs.reg");
        grid->SetRows({Row("", "aCtIvEx", "{CCCC0000-0000-0000-0000-000000000003}")});
        focusCell(0, FormatLineModel::CType);
        // The format line dialog takes the first answer, the selector it opens the second.
        dialogs->answerExec(QDialog::Accepted, [&](QDialog*) { afForm->App->button()->click(); });
        dialogs->answerExec(QDialog::Accepted, [](QDialog* ax) {
            QListWidget* list = static_cast<TAxCtl*>(ax)->LB;
            list->setCurrentItem(list->findItems("Sample Viewer Control", Qt::MatchExactly).first());
        });
        commands->FSDblClick();
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::App),
                 std::string("{CCCC0000-0000-0000-0000-000000000003}{aaaa0000-0000-0000-0000-000000000001}"));
        QVERIFY(dialogs->fileCalls.empty());

        // Any other type browses for a file; a path with a blank shows quoted, is stored bare.
        grid->Model()->SetCell(0, FormatLineModel::CType, "TXT");
        // For a type other than ActiveX, browse asks for a file. The dialog's answer accepts only
        // if the edit shows the path quoted because of its blank. The cell then stores the path
        // bare.
        dialogs->answerOpenFile(QStringLiteral("/opt/my tools/conv"));
        dialogs->answerExec([&](QDialog*) {
            afForm->App->button()->click();
            if (afForm->App->edit()->text() != QStringLiteral("\"/opt/my tools/conv\""))
                return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        });
        commands->FSDblClick();
        // at(0) is this test's first file request, since the ActiveX half made none.
        QCOMPARE(dialogs->fileCalls.at(0).request.title, QStringLiteral("Select an application"));
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::App), std::string("/opt/my tools/conv"));
        QCOMPARE(lastChosen, QStringLiteral("/opt/my tools/conv"));
        qunsetenv("FILTER_CFG_REGISTRY");
    }

    // The parameters already hold "%O%", which matches "%o%" without regard to case, so nothing is
    // added. The cursor still moves to the end: position 8, the length of "-out %O%".
    void placeholderGoesToTheEndOfTheEditorUnlessStored() {
        grid->SetRows({Row("", "TXT", "conv", "-out %O%")});
        focusCell(0, FormatLineModel::Params);
        QLineEdit* editor = grid->ActiveEditor();
        QVERIFY(editor);
        editor->setCursorPosition(0);
        commands->Resolutionres1Click(QStringLiteral("Target, incl. path (%o%)"));
        QCOMPARE(editor->text(), QStringLiteral("-out %O%"));
        QCOMPARE(editor->cursorPosition(), 8);
        editor->setText(QStringLiteral("-in"));
        const auto source = commands->Mnu->findChild<QAction*>(QStringLiteral("Sourcefn1"));
        QVERIFY(source);
        // After setText the cursor is at the end and nothing is selected, so the Source item
        // appends "%fn%", giving "-in%fn%". LeaveEditMode then commits the text to the model.
        source->trigger();
        QCOMPARE(editor->text(), QStringLiteral("-in%fn%"));
        QCOMPARE(editor->selectedText(), QString());
        grid->LeaveEditMode();
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::Params), std::string("-in%fn%"));

        // The menu: fifteen items with separators after the fifth and the twelfth.
        const QList<QAction*> actions = commands->Mnu->actions();
        // The seventeen actions are fifteen items and two separators: items at 0–4, a separator at
        // 5, items at 6–12, a separator at 13, and items at 14–16.
        QCOMPARE(actions.size(), 17);
        QVERIFY(actions[5]->isSeparator());
        QVERIFY(actions[13]->isSeparator());
        QCOMPARE(actions[16]->objectName(), QStringLiteral("Resolutionres1"));
    }

    void lineBreaksAndTabsBecomeSpacesAsTheyAreEntered() {
        grid->SetRows({Row("", "TXT", "conv", "", "old")});
        focusCell(0, FormatLineModel::Desc);
        QLineEdit* editor = grid->ActiveEditor();
        QVERIFY(editor);
        editor->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("two\r\nlines\tand tab"));
        // Pasting over the selection replaces "old". The "\r\n" pair becomes a single space and
        // the tab another, giving "two lines and tab".
        editor->paste();
        QCOMPARE(editor->text(), QStringLiteral("two lines and tab"));

        // The description popup: Enter and pasted breaks become spaces; closing stores the memo.
        focusCell(0, FormatLineModel::Desc);
        // The popup memo shows the cell's stored text. Return at its end adds a space, the pasted
        // "a\nb" becomes "a b", and hiding the form writes "old a b" back.
        commands->DescPopup();
        QCOMPARE(form1->Memo1->toPlainText(), QStringLiteral("old"));
        form1->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(form1->Memo1, Qt::Key_Return);
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto* mime = new QMimeData;
        mime->setText(QStringLiteral("a\nb"));
        QApplication::clipboard()->setMimeData(mime);
        form1->Memo1->paste();
        form1->hide();
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::Desc), std::string("old a b"));

        // Opening and closing without typing stores the same description again.
        commands->DescPopup();
        form1->hide();
        QCOMPARE(grid->Model()->Cell(0, FormatLineModel::Desc), std::string("old a b"));
    }

    // Two Ctrl+Down presses carry A from row 0 to row 2, along with its "True" viewer default, and
    // the focus follows it. MoveFocusedRow returns false when the row cannot move. Ctrl+Up then
    // swaps A with B.
    void rowsMoveWithTheirDefaultMarks() {
        grid->SetRows({Row("True", "A"), Row("False", "B", "", "", "", "True"), Row("", "C")});
        focusCell(0, FormatLineModel::CType);
        grid->LeaveEditMode();
        QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(Column(*grid, FormatLineModel::CType), (std::vector<std::string>{"B", "C", "A"}));
        QCOMPARE(Column(*grid, FormatLineModel::Def), (std::vector<std::string>{"False", "", "True"}));
        QCOMPARE(grid->FocusedRow(), 2);
        QVERIFY(!grid->MoveFocusedRow(1)); // already last
        QTest::keyClick(grid, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(Column(*grid, FormatLineModel::CType), (std::vector<std::string>{"B", "A", "C"}));

        // Dragging: the dropped row lands before the row it is dropped on.
        FormatLineModel* model = grid->Model();
        // mimeData returns a new object that the caller owns, hence the unique_ptr. Dropping on
        // row 0 with row -1 puts C before it: C, B, A. B's thumbnail mark moves to index 1 with
        // it.
        std::unique_ptr<QMimeData> mime(model->mimeData({model->index(2, 0)}));
        model->dropMimeData(mime.get(), Qt::MoveAction, -1, -1, model->index(0, 0));
        QCOMPARE(Column(*grid, FormatLineModel::CType), (std::vector<std::string>{"C", "B", "A"}));
        QCOMPARE(Column(*grid, FormatLineModel::DefThumb), (std::vector<std::string>{"", "True", ""}));
        mime.reset(model->mimeData({model->index(0, 0)}));
        // An invalid parent with row -1 appends the row, so C moves from first to last.
        model->dropMimeData(mime.get(), Qt::MoveAction, -1, -1, QModelIndex()); // below the last row
        QCOMPARE(Column(*grid, FormatLineModel::CType), (std::vector<std::string>{"B", "A", "C"}));
    }

    // The check cell's tooltip invites dragging. A press on row C's check box does not select C,
    // yet the drag moves C and not the selected A.
    void aRowIsDraggedByItsCheckCell() {
        grid->SetRows({Row("True", "A"), Row("", "B"), Row("", "C", "", "", "", "True")});
        focusCell(0, FormatLineModel::CType); // row A is the selected one
        grid->LeaveEditMode();
        FormatLineModel* model = grid->Model();
        QVERIFY(model->index(2, FormatLineModel::Def).data(Qt::ToolTipRole).toString().startsWith("Drag"));

        // Pressed on row C's check box (which does not select C) and dragged: C moves, not the
        // selected A.
        QWindow* handle = window->windowHandle();
        // QTest events sent to a QWindow use window coordinates, so viewport points are mapped to
        // the top-level widget.
        const auto at = [&](QPoint viewportPoint) {
            return grid->viewport()->mapTo(window.get(), viewportPoint);
        };
        const QPoint start = at(checkBoxCentre(2, FormatLineModel::Def));
        // The offscreen platform carries no drag to a target, so the drag the mouse starts is
        // dropped on row B through the model, as the view does on a drop.
        bool dropped = false;
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        QTest::mouseMove(handle, start - QPoint(0, 5));
        // A drag runs its own event loop, so this zero timer fires inside it. It finds the QDrag
        // the grid created, drops the drag's data on row B as the view would, and cancels the drag
        // so the loop ends.
        QTimer::singleShot(0, this, [&] {
            QDrag* drag = grid->findChild<QDrag*>();
            QVERIFY(drag);
            model->dropMimeData(drag->mimeData(), Qt::MoveAction, -1, -1, model->index(1, 0));
            dropped = true;
            QDrag::cancel();
        });
        // This longer move is the one expected to start the drag. QTRY_VERIFY then waits for the
        // timer to have dropped the data.
        QTest::mouseMove(handle, start - QPoint(0, 30));
        QTRY_VERIFY(dropped);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start - QPoint(0, 30));
        // C lands before B, giving A, C, B. C's thumbnail mark goes with it, and A keeps the
        // viewer default.
        QCOMPARE(Column(*grid, FormatLineModel::CType), (std::vector<std::string>{"A", "C", "B"}));
        QCOMPARE(Column(*grid, FormatLineModel::DefThumb), (std::vector<std::string>{"", "True", ""}));
        QCOMPARE(Column(*grid, FormatLineModel::Def), (std::vector<std::string>{"True", "", ""}));
    }

    // Columns 0 to 5 carry these captions in order. Two sections have fixed widths, the test
    // action has the Ctrl+T shortcut, and the grid's object name is "FS".
    void gridLayoutAndCaptions() {
        const QStringList captions{"Default",    "Format", "Application",
                                   "Parameters", "Desc.",  "Default [thumb]"};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(grid->Model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        QCOMPARE(grid->header()->sectionSize(0), 53);
        QCOMPARE(grid->header()->sectionSize(3), 250);
        QCOMPARE(grid->TestFmt->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(grid->objectName(), QStringLiteral("FS"));
    }
};

// Creates the application object and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(FormatGridTest)
#include "format_grid_test.moc"
