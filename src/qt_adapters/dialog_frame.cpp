// SPDX-License-Identifier: MIT
#include "qt_adapters/dialog_frame.h"

#include <QWidget>

Qt::WindowFlags DialogFrameFlags(bool staysOnTop) {
    // CustomizeWindowHint makes the frame exactly the hints given, so a window manager does
    // not add buttons of its own choice.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (staysOnTop) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

Qt::WindowFlags DialogFrameFlagsOver(const QWidget* owner) {
    return DialogFrameFlags(owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void UseDialogFrame(QWidget* dialog) {
    const Qt::WindowFlags kept =
        dialog->windowFlags() & (Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    dialog->setWindowFlags(DialogFrameFlagsOver(dialog->parentWidget()) | kept);
}

void EmbedAsWidget(QWidget* widget) {
    // A QDialog constructor makes a window of every dialog, even one given Qt::Widget; only
    // flags set afterwards make it a part of its parent.
    widget->setWindowFlags(Qt::Widget);
}
