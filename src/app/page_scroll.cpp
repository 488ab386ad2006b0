// SPDX-License-Identifier: MIT
#include "app/page_scroll.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const char* const kPageScroll = "pageScroll";
} // namespace

void ScrollWhenShort(QWidget* page, const QString& title) {
    QLayout* layout = page->layout();
    if (!layout) return;
    auto* content = new QWidget;
    content->setObjectName(page->objectName() + "Content");
    // A widget takes over a layout that another widget holds, with the controls it places.
    content->setLayout(layout);
    auto* area = new QScrollArea;
    area->setProperty(kPageScroll, true);
    area->setObjectName(page->objectName() + "Scroll");
    // The area takes the focus to scroll by keys, so it is named by its page.
    area->setAccessibleName(title);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    // The page's own background shows through, as it did before.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
}

QSize PagesShortfall(const QWidget* window) {
    // Every page has the room of the page shown (one tab widget holds them all).
    QSize room;
    const QList<QScrollArea*> areas = window->findChildren<QScrollArea*>();
    for (const QScrollArea* area : areas)
        if (area->property(kPageScroll).toBool() && area->isVisible()) room = area->maximumViewportSize();
    if (!room.isValid()) return {0, 0};
    QSize shortfall(0, 0);
    for (const QScrollArea* area : areas)
        if (area->property(kPageScroll).toBool() && area->widget())
            shortfall = shortfall.expandedTo(area->widget()->minimumSizeHint() - room);
    return shortfall;
}
