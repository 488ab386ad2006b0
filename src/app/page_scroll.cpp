// SPDX-License-Identifier: MIT
#include "app/page_scroll.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

void ScrollWhenShort(QWidget* page) {
    QLayout* layout = page->layout();
    if (!layout) return;
    auto* content = new QWidget;
    content->setObjectName(page->objectName() + "Content");
    // A widget takes over a layout that another widget holds, with the controls it places.
    content->setLayout(layout);
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + "Scroll");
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
