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
    QTreeWidgetItem* selected = Selected();
    pressed_ = selected ? QPersistentModelIndex(indexFromItem(selected)) : QPersistentModelIndex();
    Q_EMIT mouseDown(event->button());
}

void TGroupList::mouseMoveEvent(QMouseEvent* event) {
    // The list would move its selection along a drag while the press opened the entry where it
    // started; the highlight must never leave the open group that way.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TGroupList::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    // A release over another entry than the press selects nothing new either.
    // (The press may have rebuilt the list; an entry that has left it is not selected again.)
    if (QTreeWidgetItem* pressed = pressed_.isValid() ? itemFromIndex(pressed_) : nullptr;
        pressed && Selected() != pressed) {
        setCurrentItem(pressed);
        pressed->setSelected(true);
    }
    pressed_ = QPersistentModelIndex();
}

void TGroupList::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) Q_EMIT keyUp(event->key());
}

void TGroupList::contextMenuEvent(QContextMenuEvent* event) {
    Q_EMIT contextMenuWanted(event->globalPos());
    event->accept();
}
