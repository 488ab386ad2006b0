#include "app/group_list.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMultiHash>
#include <QScopeGuard>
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
    // The entries are added in text order (SetEntries); a list that sorted itself would compare
    // every pair through variants, which costs a long list several frames.
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    setIconSize(QSize(16, 16));
    // The texts of the entries are kept beside them, in list order, whoever adds or removes one.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& under, int first, int last) {
                if (refilling_ || under.isValid()) return;
                for (int row = first; row <= last; ++row)
                    shown_.insert(row, topLevelItem(row)->text(0));
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& under, int first, int last) {
                if (!refilling_ && !under.isValid()) shown_.remove(first, last - first + 1);
            });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        if (!refilling_) shown_.clear();
    });
}

// The list's base empties its model after this object's members are gone: the texts must not
// follow it there.
TGroupList::~TGroupList() {
    disconnect(model(), nullptr, this, nullptr);
}

void TGroupList::SetEntries(const GroupList& groups, const TextCodec& codec,
                            const std::function<QIcon(std::string_view)>& icon) {
    struct Wanted {
        QString text;
        std::string_view iconName;
    };
    std::vector<Wanted> wanted;
    wanted.reserve(groups.size());
    for (const GroupEntry& group : groups)
        wanted.push_back({codec.ToUi(group.Name), group.IconName});
    // A stable sort by text, as QTreeWidget sorts its entries (case-sensitive, not locale-aware);
    // the groups come sorted by their bytes, which is the same order for most names.
    const auto byText = [](const Wanted& a, const Wanted& b) { return a.text < b.text; };
    if (!std::is_sorted(wanted.begin(), wanted.end(), byText))
        std::stable_sort(wanted.begin(), wanted.end(), byText);

    const QScopeGuard done([this] { refilling_ = false; });
    refilling_ = true;
    selectionModel()->clear();
    // After a store the list usually gains an entry and loses none: the entries it shows are
    // then kept where they are and only the new ones are put in, so a long list is refilled
    // at the cost of comparing its texts.
    size_t kept = 0;
    for (const Wanted& w : wanted)
        if (kept < static_cast<size_t>(shown_.size()) && w.text == shown_[static_cast<qsizetype>(kept)])
            ++kept;
    if (kept == static_cast<size_t>(shown_.size())) {
        qsizetype at = 0;
        for (const Wanted& w : wanted) {
            if (at < shown_.size() && w.text == shown_[at]) {
                ++at;
                continue;
            }
            auto* item = new QTreeWidgetItem({w.text});
            item->setIcon(0, icon(w.iconName));
            insertTopLevelItem(static_cast<int>(at), item);
            shown_.insert(at++, w.text);
        }
        return;
    }
    // Otherwise the entries of the same text are reused, so no icon is looked up again.
    const QList<QTreeWidgetItem*> old = invisibleRootItem()->takeChildren();
    QMultiHash<QString, QTreeWidgetItem*> reusable;
    reusable.reserve(old.size());
    for (qsizetype i = 0; i < old.size(); ++i)
        reusable.insert(shown_.value(i, old[i]->text(0)), old[i]);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(wanted.size()));
    shown_.clear();
    for (const Wanted& w : wanted) {
        QTreeWidgetItem* item = reusable.take(w.text);
        if (!item) {
            item = new QTreeWidgetItem({w.text});
            item->setIcon(0, icon(w.iconName));
        }
        items.push_back(item);
        shown_.push_back(w.text);
    }
    qDeleteAll(reusable);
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
    const qsizetype at = shown_.indexOf(text);
    return at < 0 ? nullptr : topLevelItem(static_cast<int>(at));
}

QStringList TGroupList::Texts() const {
    return shown_;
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
