// SPDX-License-Identifier: MIT
#include "editing/placeholder_menu.h"

#include "config/placeholders.h"
#include "support/text.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {
// The captions of kPlaceholderItems as they are translated; the German run of the window tests
// fails on a caption that is missing here.
[[maybe_unused]] constexpr const char* kTranslatedCaptions[] = {
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Use stdout (%stdout%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Hide console (%hide%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Capture output (%console%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "1 hour timeout (%hour%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "High priority (%highpriority%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Source (%fn%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Target filename only (%f%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Target, incl. path (%o%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "First page (%p1%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Last page (%p2%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "First page ident. (%fp%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Last page ident. (%lp%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Resolution X (%resx%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Resolution Y (%resy%)"),
    QT_TRANSLATE_NOOP("PlaceholderMenu", "Resolution (%res%)"),
};
} // namespace

// The menu gets `parent` as its Qt parent, which deletes it with itself. Each action's data keeps
// the untranslated English caption, so the token read from it is the same in every language.
QMenu* CreatePlaceholderMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("Mnu"));
    int position = 0;
    for (const PlaceholderItem& item : kPlaceholderItems) {
        // Looked up in the "PlaceholderMenu" context that the QT_TRANSLATE_NOOP list above marks
        // for translation; a caption with no translation shows in English.
        QAction* action = menu->addAction(QCoreApplication::translate("PlaceholderMenu", item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The placeholder is taken from the English caption, which a translation cannot change.
        action->setData(QString::fromLatin1(item.caption));
        // The increment sits in the first operand, so it runs once for every item. Position 5 is
        // reached after the fifth item and 12 after the twelfth, and a separator follows each.
        if (++position == 5 || position == 12) menu->addSeparator();
    }
    return menu;
}

// The check looks only at the stored Parameters text, not at the editor's text. A token that was
// typed but not yet stored therefore does not stop a second insertion.
PlaceholderInsertion InsertPlaceholder(std::string_view storedParams, std::string_view token,
                                       const QString& editorText) {
    const std::string lowerToken = LowerText(token);
    // Example: stored "-q %FN%" with token "%fn%" is found, so nothing is inserted. With stored
    // "-q", editor text "-q " and token "%Hide%", the new text is "-q %hide%".
    if (LowerText(storedParams).find(lowerToken) != std::string::npos) return {};
    return {true, editorText + QString::fromStdString(lowerToken)};
}
