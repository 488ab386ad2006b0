// SPDX-License-Identifier: MIT
// Where the tool's windows open: centred on a screen. With several monitors the dialogs open
// on the screen that holds the main window.
#pragma once

class QScreen;
class QWidget;

// Moves the top-level `window` so that its frame is centred in the available area of `screen`
// (the window's own screen when null).
void CenterOnScreen(QWidget* window, QScreen* screen);

// Centres `window` each time it is shown (only the first time when `once`), on the screen that
// holds `anchor` at that moment (the window's own screen when `anchor` is null). This comes
// after Qt's own placement, so it also replaces a dialog's centring on its parent.
void CenterOnScreenWhenShown(QWidget* window, QWidget* anchor, bool once = false);
