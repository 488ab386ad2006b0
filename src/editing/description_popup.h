// SPDX-License-Identifier: MIT
// The description popup: Memo1 is what the grid's Description cell shows in its popup. The
// window lives for the whole run and is never shown on its own; closing it in any way
// reports `closed` so the description is taken from the memo.
#pragma once

#include "editing/flat_editors.h"

#include <QDialog>

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    FlatMemo* Memo1;

Q_SIGNALS:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
};
