// SPDX-License-Identifier: MIT
// The Help menu's windows: "About" (the program's name, version, licence and project address)
// shown through the Dialogs seam, and Qt's own "About Qt".
#pragma once

#include <QString>

class QWidget;

// The text of the About window (rich text, the address a link).
QString AboutText();
void ShowAbout(QWidget* owner);
void ShowAboutQt(QWidget* owner);
