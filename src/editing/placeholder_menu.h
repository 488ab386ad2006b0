// SPDX-License-Identifier: MIT
// The placeholder menu Mnu of the Parameters cell and the rule that inserts a chosen token.
#pragma once

#include "config/placeholders.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QMenu;
class QWidget;

// The fifteen items of kPlaceholderItems in order (object names and captions), separators
// after the fifth and the twelfth. PlaceholderToken gives an item's token.
QMenu* CreatePlaceholderMenu(QWidget* parent);

struct PlaceholderInsertion {
    bool insert = false; // false: the stored text already holds the token (any letter case)
    QString editorText;  // the editor's new text when `insert`
};
// The lower-cased token goes at the very end of the editor's text, glued to it, unless the
// stored Parameters text already holds it in any letter case.
PlaceholderInsertion InsertPlaceholder(std::string_view storedParams, std::string_view token,
                                       const QString& editorText);
