// SPDX-License-Identifier: MIT
// The custom-size thumbnail window, shown by the plugin host from its preview: one picture,
// drawn centred, whose box takes the picture's own size.
#pragma once

#include <QDialog>

class QLabel;

class TCustomThumb : public QDialog {
    Q_OBJECT
public:
    explicit TCustomThumb(QWidget* parent = nullptr);

    QLabel* CustThumb = nullptr; // auto-sized picture box, 200 by 200 at first
};
