// SPDX-License-Identifier: MIT
// How the tool's dialogs stand under a window manager: each is a dialog window transient for
// the window that opened it, with a title bar and a close button and no minimise or maximise
// buttons (a minimised modal dialog would leave its owner blocked with nothing on screen).
#pragma once

#include <Qt>

class QWidget;

// The window flags of a dialog frame; `staysOnTop` keeps it above other windows too.
Qt::WindowFlags DialogFrameFlags(bool staysOnTop = false);
// The frame of a dialog opened over `owner`: it stays on top while the owner's window does,
// or it would open behind that window.
Qt::WindowFlags DialogFrameFlagsOver(const QWidget* owner);

// Gives `dialog` the frame over its parent, keeping whether it stays on top and has a fixed size.
void UseDialogFrame(QWidget* dialog);

// Makes `widget`, built as a dialog, a plain part of the window that holds it.
void EmbedAsWidget(QWidget* widget);
