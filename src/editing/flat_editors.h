// SPDX-License-Identifier: MIT
// Text editors that can never hold a line break or a TAB: each CR LF, CR, LF or TAB is turned
// into one space as it is typed or pasted, so what the user sees is what gets stored.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>

class FlatLineEdit : public QLineEdit {
public:
    explicit FlatLineEdit(QWidget* parent = nullptr);
};

class FlatMemo : public QPlainTextEdit {
public:
    explicit FlatMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// A one-line editor with one button at its right: the grid's Application (ellipsis),
// Parameters (drop-down arrow) and Description (popup) cells, and file-name fields.
class ButtonLineEdit : public QWidget {
public:
    enum class Kind { Ellipsis, DropDown };
    explicit ButtonLineEdit(Kind kind, QWidget* parent = nullptr);
    FlatLineEdit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }

private:
    FlatLineEdit* edit_;
    QToolButton* button_;
};
