// SPDX-License-Identifier: MIT
#include "editing/flat_editors.h"

#include "editing/single_line_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>

FlatLineEdit::FlatLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only text holding a line break or TAB is rewritten. The setText below fires textChanged
        // again, but the flattened text holds none, so that second call returns here and the
        // handler does not loop.
        if (!HasLineBreakOrTab(text)) return;
        const QString flat = FlattenLineBreaks(text);
        // A CR LF shrinks to one character: keep the caret after what was inserted.
        const int shift = static_cast<int>(text.size() - flat.size());
        const int caret = cursorPosition();
        setText(flat);
        // Example: pasting "a\r\nb" leaves the caret at 4. Flattened to "a b" (3 characters), the
        // shift is 1, so the caret goes to 3, right after "b". qMax keeps it from going below 0.
        setCursorPosition(qMax(0, caret - shift));
    });
}

FlatMemo::FlatMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // TAB stays a key for the memo here, so keyPressEvent can turn it into a space instead of
    // moving the focus.
    setTabChangesFocus(false);
}

void FlatMemo::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // With Ctrl or Alt held, these keys get the default handling unchanged.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
        insertPlainText(QStringLiteral(" "));
        return;
    default:
        break;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void FlatMemo::insertFromMimeData(const QMimeData* source) {
    // Pasted or dropped text is flattened first; a source without text inserts nothing.
    if (source && source->hasText()) insertPlainText(FlattenLineBreaks(source->text()));
}

ButtonLineEdit::ButtonLineEdit(Kind kind, QWidget* parent)
    : QWidget(parent), edit_(new FlatLineEdit(this)), button_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    edit_->setFrame(false);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    if (kind == Kind::Ellipsis)
        button_->setText(QStringLiteral("\u2026"));
    else
        button_->setArrowType(Qt::DownArrow);
    // Focus given to the composite passes to the line edit, so the grid's editor focus lands in
    // the text.
    setFocusProxy(edit_);
    setAutoFillBackground(true);
}
