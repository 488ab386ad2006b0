// SPDX-License-Identifier: MIT
// A page whose controls need more room than the window has scrolls, instead of making the
// window's minimum size larger than a small screen.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

// Moves the page's layout, with its controls, into a scroll area that fills the page. The
// controls stay descendants of the page, under their names.
void ScrollWhenShort(QWidget* page, const QString& title);
// How much larger the laid-out `window` must be for every page made scrollable there to show
// whole (0 where it already does).
QSize PagesShortfall(const QWidget* window);
