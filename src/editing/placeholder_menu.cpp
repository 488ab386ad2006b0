// SPDX-License-Identifier: MIT
#include "editing/placeholder_menu.h"

#include "support/text.h"

#include <QAction>
#include <QMenu>

namespace {
struct Item {
    const char* name;
    const char* caption;
};
constexpr Item kItems[] = {
    {"Usestdoutstdout1", "Use stdout (%stdout%)"},
    {"Hideconsolehide1", "Hide console (%hide%)"},
    {"Captureoutputconsole1", "Capture output (%console%)"},
    {"N1hourtimeouthour1", "1 hour timeout (%hour%)"},
    {"Highpriority1", "High priority (%highpriority%)"},
    {"Sourcefn1", "Source (%fn%)"},
    {"Sourcefilenameonly1", "Target filename only (%f%)"},
    {"Targeto1", "Target, incl. path (%o%)"},
    {"Firstpagep11", "First page (%p1%)"},
    {"Lastpagep21", "Last page (%p2%)"},
    {"Firstpageidentfp1", "First page ident. (%fp%)"},
    {"Lastpageidentlp1", "Last page ident. (%lp%)"},
    {"ResolutionXresx1", "Resolution X (%resx%)"},
    {"ResolutionYresy1", "Resolution Y (%resy%)"},
    {"Resolutionres1", "Resolution (%res%)"},
};
} // namespace

QMenu* CreatePlaceholderMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("Mnu"));
    int position = 0;
    for (const Item& item : kItems) {
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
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
