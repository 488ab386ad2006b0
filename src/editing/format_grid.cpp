// SPDX-License-Identifier: MIT
#include "editing/format_grid.h"

#include "editing/flat_editors.h"
#include "qt_adapters/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

FormatHeader::FormatHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("FSHeader"));
}

// Height of one ordinary header row as the base class sizes it; the band takes one such row.
int FormatHeader::BandHeight() const {
    return QHeaderView::sizeHint().height();
}

QRect FormatHeader::BandRect() const {
    return QRect(0, 0, viewport()->width(), BandHeight());
}

// The header is asked to be two rows high: the band row on top and the column headers below.
QSize FormatHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.rheight() += BandHeight();
    return size;
}

void FormatHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // Each section is drawn shifted down by the band height, which leaves the top row free for the
    // band that paintEvent draws.
    QHeaderView::paintSection(painter, rect.adjusted(0, BandHeight(), 0, 0), logicalIndex);
}

void FormatHeader::paintEvent(QPaintEvent* event) {
    // Sections are painted first. The band is then drawn over the top strip as one header section
    // spanning the viewport's full width.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    QStyleOptionHeader band;
    initStyleOption(&band);
    band.rect = BandRect();
    band.section = 0;
    // OnlyOneSection has the style draw the band as a single stand-alone section, with no
    // neighbours on either side.
    band.position = QStyleOptionHeader::OnlyOneSection;
    band.text = BandCaption();
    band.textAlignment = Qt::AlignCenter;
    band.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_Header, &band, &painter, this);
}

void FormatHeader::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() < BandHeight()) return; // the band takes no clicks or drags
    QHeaderView::mousePressEvent(event);
}

void FormatHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks on the band never reach the section handling either.
    if (event->position().y() < BandHeight()) return;
    QHeaderView::mouseDoubleClickEvent(event);
}

class FormatLineDelegate : public QStyledItemDelegate {
public:
    explicit FormatLineDelegate(FormatGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const int column = index.column();
        // Check columns open no text editor.
        if (FormatLineModel::IsCheckColumn(column)) return nullptr;
        // The CType cell gets a plain frameless line edit; the other text columns get a
        // ButtonLineEdit.
        if (column == FormatLineModel::CType) {
            auto* edit = new FlatLineEdit(parent);
            edit->setFrame(false);
            grid_->editorCreated(edit, edit);
            return edit;
        }
        // The App column gets the ellipsis button; every other column reaching here gets the
        // drop-down arrow.
        auto* editor = new ButtonLineEdit(column == FormatLineModel::App ? ButtonLineEdit::Kind::Ellipsis
                                                                         : ButtonLineEdit::Kind::DropDown,
                                          parent);
        FormatGrid* grid = grid_;
        // Each click is routed by column to one of three grid signals. The grid pointer is
        // captured instead of the delegate, and the connection ends when either the button or the
        // grid is destroyed.
        QObject::connect(editor->button(), &QToolButton::clicked, grid, [grid, column] {
            if (column == FormatLineModel::App)
                Q_EMIT grid->appButtonClicked();
            else if (column == FormatLineModel::Params)
                Q_EMIT grid->paramsButtonClicked();
            else
                Q_EMIT grid->descPopupRequested();
        });
        // The grid records the editor and its line edit, so that LeaveEditMode, ActiveEditor and
        // the event filter can find them.
        grid_->editorCreated(editor, editor->edit());
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // An editor that is neither a QLineEdit nor a ButtonLineEdit receives no text.
        if (QLineEdit* edit = lineOf(editor)) edit->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        QLineEdit* edit = lineOf(editor);
        if (!edit) return;
        // An unchanged editor leaves the stored bytes alone, even those the window cannot show.
        if (edit->text() == index.data(Qt::EditRole).toString()) return;
        model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    // A plain editor is itself the line edit; a composite gives its inner one.
    static QLineEdit* lineOf(QWidget* editor) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) return edit;
        if (auto* composite = dynamic_cast<ButtonLineEdit*>(editor)) return composite->edit();
        return nullptr;
    }

    FormatGrid* grid_;
};

FormatGrid::FormatGrid(QWidget* parent) : QTreeView(parent), model_(new FormatLineModel(this)) {
    setObjectName(QStringLiteral("FS"));
    setAccessibleName(tr("Format lines"));
    setHeader(new FormatHeader(this));
    setModel(model_);
    setItemDelegate(new FormatLineDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // CurrentChanged opens an editor as soon as a cell becomes current, which is why a single
    // click starts editing. AnyKeyPressed lets typing start an edit too.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setTextElideMode(Qt::ElideRight);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // InternalMove keeps row drags inside this view; startDrag below builds the drag itself.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);

    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    header()->setMinimumSectionSize(16);
    // Widths of the first five columns. The last section stretches to fill whatever width remains.
    const int widths[] = {53, 75, 150, 250, 100};
    for (int column = 0; column < 5; ++column)
        header()->resizeSection(column, widths[column]);

    // The selection stays visible while the grid does not have the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    FSpopup = new QMenu(this);
    FSpopup->setObjectName(QStringLiteral("FSpopup"));
    Addentry1 = FSpopup->addAction(tr("&Add entry"));
    Addentry1->setObjectName(QStringLiteral("Addentry1"));
    Addentry1->setShortcut(QKeySequence(Qt::Key_Insert));
    Delete1 = FSpopup->addAction(tr("&Delete selected entries"));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    Delete1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    FSpopup->addSeparator();
    TestFmt = FSpopup->addAction(tr("&Test this format line..."));
    TestFmt->setObjectName(QStringLiteral("TestFmt"));
    TestFmt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    for (QAction* action : {Addentry1, Delete1, TestFmt}) {
        // WidgetWithChildrenShortcut makes the shortcuts fire while the grid or one of its
        // children has the focus, including an open cell editor.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // Menu items and keys take the same path, so they do exactly the same.
    connect(Addentry1, &QAction::triggered, this, [this] { FSKeyDown(Qt::Key_Insert, Qt::NoModifier); });
    connect(Delete1, &QAction::triggered, this, [this] { FSKeyDown(Qt::Key_Delete, Qt::ControlModifier); });
    // Def changes reported by the model go through the one-default rule in DefToggleClick.
    connect(model_, &FormatLineModel::defToggled, this, &FormatGrid::DefToggleClick);
}

void FormatGrid::SetRows(const std::vector<FormatLineRow>& rows, const TextCodec& codec) {
    model_->SetRows(rows, codec);
}
std::vector<FormatLineRow> FormatGrid::RowsIn(const TextCodec& codec) const {
    return model_->RowsIn(codec);
}
std::vector<FormatLineRow> FormatGrid::Rows() const {
    return model_->Rows();
}
void FormatGrid::ClearRows() {
    model_->ClearRows();
}
void FormatGrid::AppendRow(const FormatLineRow& row) {
    model_->AppendRow(row);
}
int FormatGrid::RowCount() const {
    return model_->rowCount();
}

int FormatGrid::FocusedRow() const {
    const QModelIndex current = currentIndex();
    // The result is also -1 when the grid is empty, since there is no current index then.
    return current.isValid() ? current.row() : -1;
}

std::vector<int> FormatGrid::SelectedRows() const {
    std::vector<int> rows;
    // Read the ranges directly: asking for selected rows scales badly with scattered rows.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    // Ranges may overlap or arrive out of order, so the rows are sorted and duplicates dropped.
    // For example, ranges 2–4 and 4–5 give 2,3,4,4,5, which becomes 2,3,4,5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool FormatGrid::FSKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt are compared; other flags such as Keypad do not affect the match.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        AddEntry();
        return true;
    }
    if (key == Qt::Key_Delete && mods == Qt::ControlModifier) {
        DeleteSelectedEntries();
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::ControlModifier) {
        MoveFocusedRow(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return false;
}

void FormatGrid::AddEntry() {
    // Any open edit ends first, so its text is stored before the new row is added.
    LeaveEditMode();
    // The new row's editor opens in the current column, or in CType when nothing is current.
    int column = currentIndex().isValid() ? currentIndex().column() : FormatLineModel::CType;
    // A check cell has no text editor; the new row opens its editor on the format type instead.
    if (FormatLineModel::IsCheckColumn(column)) column = FormatLineModel::CType;
    clearSelection();
    const int row = model_->AppendRow();
    const QModelIndex at = model_->index(row, column);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at);
    // Setting the current index can already open an editor through the CurrentChanged trigger;
    // edit() is called only when it did not.
    if (state() != QAbstractItemView::EditingState) edit(at);
}

void FormatGrid::DeleteSelectedEntries() {
    const auto answer = Dialogs::Instance().Message(window(), tr("DELETE entries"),
                                                    tr("Really wish to DELETE selected entries?"),
                                                    Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
    // The question comes before anything else, so answering No leaves everything as it was,
    // including an open edit.
    if (answer != Dialogs::Answer::Yes) return;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    // The open editor is stored and closed before rows vanish under it.
    LeaveEditMode();
    // The removed rows leave no selection behind; dropping it first spares the selection model
    // from following every removal.
    selectionModel()->clear();
    model_->RemoveRows(rows);
}

void FormatGrid::DefToggleClick(int row, bool checked) {
    // Unchecking a row changes only that row, which the model has already done.
    if (!checked) return;
    // Every row is set to False, and then the clicked row back to True, so at most one row keeps
    // True.
    model_->SetColumn(FormatLineModel::Def, "False");
    model_->SetCell(row, FormatLineModel::Def, "True");
}

bool FormatGrid::MoveFocusedRow(int delta) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return false;
    // For example, row 3 with delta -1 targets row 2. When MoveRow returns false, the focus stays
    // where it was.
    const int to = current.row() + delta;
    // The edit ends before the move, so its text lands in the row that moves.
    LeaveEditMode();
    if (!model_->MoveRow(current.row(), to)) return false;
    // The focus follows the row to its new place in the same column, with only that row selected.
    const QModelIndex at = model_->index(to, current.column());
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at);
    return true;
}

QLineEdit* FormatGrid::ActiveEditor() const {
    // editorLine_ is a QPointer, so an editor that has been destroyed reads as nullptr.
    return state() == QAbstractItemView::EditingState ? editorLine_.data() : nullptr;
}

void FormatGrid::LeaveEditMode() {
    if (state() != QAbstractItemView::EditingState || !editor_) return;
    // A plain pointer is held because closeEditor can destroy the editor and so null the QPointer.
    QWidget* editor = editor_;
    // commitData runs the delegate's setModelData, which writes the cell only when the text
    // changed.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FormatGrid::editorCreated(QWidget* editor, QLineEdit* edit) {
    editor_ = editor;
    editorLine_ = edit;
    // The grid filters this line edit's events for double clicks, focus loss and Ctrl+Up/Down.
    edit->installEventFilter(this);
}

bool FormatGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == editorLine_) {
        LeaveEditMode();
        Q_EMIT rowDoubleClicked();
        // The double click is consumed so the editor does not act on it. The signal then reaches
        // FSDblClick, which opens the row's dialog.
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == editorLine_) {
        // Focus that leaves for another control ends the edit, so the typed text is stored
        // before anyone reads the rows; a popup or a modal window of the grid's own keeps it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            QPointer<QWidget> editor = editor_;
            // The check is queued until the focus has settled. It ends the edit only if the same
            // editor is still open and the new focus widget is not inside it, so focus moving
            // within a ButtonLineEdit keeps the edit.
            QMetaObject::invokeMethod(
                this,
                [this, editor] {
                    if (editor && editor == editor_ && !editor->isAncestorOf(QApplication::focusWidget()))
                        LeaveEditMode();
                },
                Qt::QueuedConnection);
        }
    }
    if (event->type() == QEvent::KeyPress && watched == editorLine_) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Moving a row works from inside a cell editor too.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                Qt::ControlModifier) {
            // The key is consumed, so the line edit does not also move its caret.
            FSKeyDown(key->key(), key->modifiers());
            return true;
        }
    }
    return QTreeView::eventFilter(watched, event);
}

void FormatGrid::keyPressEvent(QKeyEvent* event) {
    // Grid shortcuts are tried first; keys they leave alone get the tree view's handling.
    if (FSKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FormatGrid::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens at the pointer, on whatever row the preceding press made current.
    FSpopup->popup(event->globalPos());
}

void FormatGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    // Emitted after the base handling, which may already have moved the current cell.
    Q_EMIT rowDoubleClicked();
}

void FormatGrid::mousePressEvent(QMouseEvent* event) {
    // row() of an invalid index is -1, and startDrag then starts no drag.
    pressedRow_ = indexAt(event->position().toPoint()).row();
    if (event->button() != Qt::LeftButton) {
        // A right click moves the focus to its row for the context menu without opening a
        // cell editor there; only a left click starts editing.
        const EditTriggers triggers = editTriggers();
        // CurrentChanged is removed only for the base press handling and restored right after it.
        setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
        QTreeView::mousePressEvent(event);
        setEditTriggers(triggers);
        return;
    }
    QTreeView::mousePressEvent(event);
}

QModelIndex FormatGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // A tree view walks Tab down the column; the grid's cells are walked along the row.
    if (cursorAction != MoveNext && cursorAction != MovePrevious)
        return QTreeView::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    const int columns = model_->columnCount();
    const int rows = model_->rowCount();
    // With no current cell or an empty model, the walk starts at the first cell.
    if (!current.isValid() || rows == 0) return model_->index(0, 0);
    // Cells are numbered row by row. With 6 columns, row 2 column 5 is cell 17; MoveNext gives 18,
    // which is row 3 column 0.
    int cell = current.row() * columns + current.column() + (cursorAction == MoveNext ? 1 : -1);
    // Clamping stops at the first and last cell instead of wrapping round.
    cell = std::clamp(cell, 0, rows * columns - 1);
    return model_->index(cell / columns, cell % columns);
}

void FormatGrid::startDrag(Qt::DropActions supportedActions) {
    // The row under the press moves, whatever else is selected: a press on a check box does not
    // select its row, and a drag must never carry another row along.
    if (pressedRow_ < 0 || pressedRow_ >= RowCount() || !(supportedActions & Qt::MoveAction)) return;
    auto* drag = new QDrag(this);
    // A single column-0 index describes the pressed row alone, whatever the selection holds.
    drag->setMimeData(model_->mimeData({model_->index(pressedRow_, 0)}));
    // The drop moves the row itself; nothing is removed here afterwards.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}
