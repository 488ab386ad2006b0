#include "app/group_list.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

TGroupList::TGroupList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("LV");
    setColumnCount(1);
    setHeaderLabels({"Extension"});
    setColumnWidth(0, 150);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    header()->setSectionsClickable(false);
    setIconSize(QSize(16, 16));
}

QTreeWidgetItem* TGroupList::Selected() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

QTreeWidgetItem* TGroupList::Find(const QString& text) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == text) return topLevelItem(i);
    return nullptr;
}

QStringList TGroupList::Texts() const {
    QStringList texts;
    for (int i = 0; i < topLevelItemCount(); ++i)
        texts << topLevelItem(i)->text(0);
    return texts;
}

void TGroupList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
    // A press into the empty area below the entries clears the selection, as the list of a
    // file manager does; the timer of the main window selects the open group again.
    if (!itemAt(event->position().toPoint())) clearSelection();
    Q_EMIT mouseDown(event->button());
}

void TGroupList::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) Q_EMIT keyUp(event->key());
}

void TGroupList::contextMenuEvent(QContextMenuEvent* event) {
    Q_EMIT contextMenuWanted(event->globalPos());
    event->accept();
}
