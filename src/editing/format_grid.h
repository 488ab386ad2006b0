// SPDX-License-Identifier: MIT
// The format-line grid FS: one row per format line of the group on screen, six cells each.
// Editing starts on a click, Tab walks the cells along the row and then to the next row
// (Shift+Tab back), several rows can be selected, and the
// viewer default stays on at most one row when set through a check cell.
#pragma once

#include "config/group_data.h"
#include "editing/format_line_model.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeView>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;

// The grid's header: one band captioned "Type" across all columns, above the column headers.
// The band is not a section: it cannot be clicked, dragged or resized; the columns below it
// keep their own resizing.
class FormatHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FormatHeader(QWidget* parent = nullptr);
    QString BandCaption() const { return tr("Type"); }
    // The band's area in the header's viewport; the column headers lie below it.
    QRect BandRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int BandHeight() const;
};

class FormatGrid : public QTreeView {
    Q_OBJECT
public:
    explicit FormatGrid(QWidget* parent = nullptr);

    // Rows of a document whose bytes decode through `codec`.
    void SetRows(const std::vector<FormatLineRow>& rows, const TextCodec& codec = TextCodec());
    std::vector<FormatLineRow> Rows() const;
    // The rows as bytes of a document in `codec`.
    std::vector<FormatLineRow> RowsIn(const TextCodec& codec) const;
    void ClearRows();
    void AppendRow(const FormatLineRow& row);
    int RowCount() const;
    // Row of the focused cell, or -1 when no row is focused.
    int FocusedRow() const;
    std::vector<int> SelectedRows() const;
    FormatLineModel* Model() const { return model_; }

    // Context menu and its items; the test item's enabling and caption are set elsewhere.
    QMenu* FSpopup;
    QAction* Addentry1;
    QAction* Delete1;
    QAction* TestFmt;

    // Insert adds an entry; Ctrl+Del (no Shift, no Alt) deletes the selected entries after a
    // question; Ctrl+Up/Ctrl+Down move the focused row. Other keys are left alone (false).
    bool FSKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void AddEntry();
    void DeleteSelectedEntries();
    // The viewer default rule: checking Def on a row clears it on every other row.
    void DefToggleClick(int row, bool checked);
    // Moves the focused row by `delta` places with all its cells; false when it cannot move.
    bool MoveFocusedRow(int delta);

    // The open in-place editor's line edit, or nullptr when no cell is being edited.
    QLineEdit* ActiveEditor() const;
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Ends in-place editing, storing the editor's text in its cell.
    void LeaveEditMode();

Q_SIGNALS:
    void appButtonClicked();    // ellipsis button of the Application cell
    void paramsButtonClicked(); // drop-down button of the Parameters cell
    void descPopupRequested();  // popup button of the Description cell
    void rowDoubleClicked();    // a double click on a row or on an open cell editor

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void startDrag(Qt::DropActions supportedActions) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormatLineDelegate;
    void editorCreated(QWidget* editor, QLineEdit* edit);

    FormatLineModel* model_;
    QPointer<QWidget> editor_;
    QPointer<QLineEdit> editorLine_;
    int pressedRow_ = -1; // row under the last mouse press: the row a drag moves
};
