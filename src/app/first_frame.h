// SPDX-License-Identifier: MIT
// What a window leaves out of its first frame, to be on the screen sooner: blanks stand where
// icons will be, and the icons come right after that frame.
#pragma once

#include <QIcon>
#include <QSize>

#include <functional>

class QWidget;

// A fully transparent icon of `size`: laid out as an icon of that size, drawn as nothing.
QIcon BlankIcon(QSize size);

// Runs `action` once, in the turn of the event loop after `widget` is first painted.
void AfterFirstPaint(QWidget* widget, std::function<void()> action);
