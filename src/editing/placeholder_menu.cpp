// SPDX-License-Identifier: MIT
#include "editing/placeholder_menu.h"

#include "config/placeholders.h"
#include "support/text.h"

#include <QAction>
#include <QMenu>

QMenu* CreatePlaceholderMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("Mnu"));
    int position = 0;
    for (const PlaceholderItem& item : kPlaceholderItems) {
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        if (++position == 5 || position == 12) menu->addSeparator();
    }
    return menu;
}

PlaceholderInsertion InsertPlaceholder(std::string_view storedParams, std::string_view token,
                                       const QString& editorText) {
    const std::string lowerToken = LowerText(token);
    if (LowerText(storedParams).find(lowerToken) != std::string::npos) return {};
    return {true, editorText + QString::fromStdString(lowerToken)};
}
