// SPDX-License-Identifier: MIT
#include "editing/placeholder_menu.h"

#include "support/text.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {
struct Item {
    const char* name;
    const char* caption;
};
constexpr Item kItems[] = {
    {"Usestdoutstdout1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Use stdout (%stdout%)")},
    {"Hideconsolehide1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Hide console (%hide%)")},
    {"Captureoutputconsole1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Capture output (%console%)")},
    {"N1hourtimeouthour1", QT_TRANSLATE_NOOP("PlaceholderMenu", "1 hour timeout (%hour%)")},
    {"Highpriority1", QT_TRANSLATE_NOOP("PlaceholderMenu", "High priority (%highpriority%)")},
    {"Sourcefn1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Source (%fn%)")},
    {"Sourcefilenameonly1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Target filename only (%f%)")},
    {"Targeto1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Target, incl. path (%o%)")},
    {"Firstpagep11", QT_TRANSLATE_NOOP("PlaceholderMenu", "First page (%p1%)")},
    {"Lastpagep21", QT_TRANSLATE_NOOP("PlaceholderMenu", "Last page (%p2%)")},
    {"Firstpageidentfp1", QT_TRANSLATE_NOOP("PlaceholderMenu", "First page ident. (%fp%)")},
    {"Lastpageidentlp1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Last page ident. (%lp%)")},
    {"ResolutionXresx1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Resolution X (%resx%)")},
    {"ResolutionYresy1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Resolution Y (%resy%)")},
    {"Resolutionres1", QT_TRANSLATE_NOOP("PlaceholderMenu", "Resolution (%res%)")},
};
} // namespace

QMenu* CreatePlaceholderMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("Mnu"));
    int position = 0;
    for (const Item& item : kItems) {
        QAction* action = menu->addAction(QCoreApplication::translate("PlaceholderMenu", item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The placeholder is taken from the English caption, which a translation cannot change.
        action->setData(QString::fromLatin1(item.caption));
        if (++position == 5 || position == 12) menu->addSeparator();
    }
    return menu;
}

std::optional<std::string> PlaceholderToken(std::string_view caption) {
    const size_t first = caption.find('%');
    const size_t last = caption.rfind('%');
    if (first == std::string_view::npos || first == last) return std::nullopt;
    return std::string(caption.substr(first, last - first + 1));
}

PlaceholderInsertion InsertPlaceholder(std::string_view storedParams, std::string_view token,
                                       const QString& editorText) {
    const std::string lowerToken = LowerText(token);
    if (LowerText(storedParams).find(lowerToken) != std::string::npos) return {};
    return {true, editorText + QString::fromStdString(lowerToken)};
}
