// SPDX-License-Identifier: MIT
#include "editing/description_popup.h"

#include <QVBoxLayout>

// With Qt::Popup the window hides itself on a click outside it, and that hide reaches hideEvent
// below.
TForm1::TForm1(QWidget* parent) : QDialog(parent, Qt::Popup), Memo1(new FlatMemo(this)) {
    setObjectName(QStringLiteral("Form1"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Memo1->setMinimumSize(143, 65);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(220, 90);
}

void TForm1::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Emitted after the base handling on every hide, however it was caused, so each way of closing
    // hands the memo back.
    Q_EMIT closed();
}
