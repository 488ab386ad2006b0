// SPDX-License-Identifier: MIT
// The main window's size, position, maximized state and splitter, kept in the tool settings
// file (section [Window]) when the window closes and given back at the next start. A restored
// window always lies whole within the available area of a screen that exists now, so a
// monitor unplugged since, or a smaller screen, never leaves it out of reach.
#pragma once

#include <QRect>
#include <string>

class QMainWindow;
class QSplitter;

// `window` moved and shrunk as little as needs be to lie within `area`; never smaller than
// `minimum` (then it starts at the area's top left corner).
QRect ClampToArea(const QRect& window, const QRect& area, const QSize& minimum);

// Gives the window and the splitter what the settings file holds; false when it holds no usable
// placement, and the window then grows, when it is shown, as far as its pages need within its
// screen.
bool RestoreWindowState(QMainWindow* window, QSplitter* splitter, const std::string& settingsFile);
void SaveWindowState(const QMainWindow* window, const QSplitter* splitter, const std::string& settingsFile);
