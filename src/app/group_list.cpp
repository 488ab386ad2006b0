#include "app/group_list.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMultiHash>
#include <QToolTip>
#include <algorithm>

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
    // The entries are added in text order (AddEntries); a list that sorted itself would compare
    // every pair through variants, which costs a long list several frames.
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    setIconSize(QSize(16, 16));
}

void TGroupList::SetEntries(const GroupList& groups, const TextCodec& codec,
                            const std::function<QIcon(std::string_view)>& icon) {
    // The entries of the same text are reused, so refilling a long list after a store costs
    // neither new entries nor icon lookups for the groups it already showed.
    const QList<QTreeWidgetItem*> old = invisibleRootItem()->takeChildren();
    QMultiHash<QString, QTreeWidgetItem*> byText;
    byText.reserve(old.size());
    for (QTreeWidgetItem* item : old)
        byText.insert(item->text(0), item);
    struct Entry {
        QString text;
        QTreeWidgetItem* item;
    };
    std::vector<Entry> entries;
    entries.reserve(groups.size());
    for (const GroupEntry& group : groups) {
        QString text = codec.ToUi(group.Name);
        QTreeWidgetItem* item = byText.take(text);
        if (!item) {
            item = new QTreeWidgetItem({text});
            item->setIcon(0, icon(group.IconName));
        }
        entries.push_back({std::move(text), item});
    }
    qDeleteAll(byText);
    // A stable sort by text, as QTreeWidget sorts its entries (case-sensitive, not locale-aware).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.text < b.text; });
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (const Entry& entry : entries)
        items.push_back(entry.item);
    addTopLevelItems(items);
}

bool TGroupList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QTreeWidgetItem* item = itemAt(help->pos()))
            QToolTip::showText(help->globalPos(), item->text(0), viewport(), visualItemRect(item));
        else
            QToolTip::hideText();
        return true;
    }
    return QTreeWidget::viewportEvent(event);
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
