// SPDX-License-Identifier: MIT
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
    // The groups last given no longer describe entries that someone else adds or removes.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& under, int first, int last) {
                if (refilling_ || under.isValid()) return;
                given_ = GroupList();
                for (int row = first; row <= last; ++row)
                    shown_.insert(row, topLevelItem(row)->text(0));
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& under, int first, int last) {
                if (refilling_ || under.isValid()) return;
                given_ = GroupList();
                shown_.remove(first, last - first + 1);
            });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        if (refilling_) return;
        given_ = GroupList();
        shown_.clear();
    });
}

// The list's base empties its model after this object's members are gone: the texts must not
// follow it there.
TGroupList::~TGroupList() {
    disconnect(model(), nullptr, this, nullptr);
}

namespace {

QTreeWidgetItem* NewEntry(const QString& text, const QIcon& icon) {
    auto* item = new QTreeWidgetItem({text});
    item->setIcon(0, icon);
    // An entry never has children: the list's layout then asks no entry for them.
    item->setFlags(item->flags() | Qt::ItemNeverHasChildren);
    return item;
}

} // namespace

bool TGroupList::AddOnly(const GroupList& groups, const TextCodec& codec,
                         const std::function<QIcon(std::string_view)>& icon) {
    if (given_.empty() || codec != givenCodec_ || static_cast<size_t>(shown_.size()) != given_.size())
        return false;
    // The groups last given, in their order, with entries added among them.
    std::vector<size_t> added;
    size_t kept = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (kept < given_.size() && groups[i] == given_[kept])
            ++kept;
        else
            added.push_back(i);
    }
    // Many added entries (another document) are put in faster all at once.
    if (kept != given_.size() || added.size() > 16) return false;
    // The entries are in text order and no two texts are equal (equal texts are equal bytes):
    // an added text goes before the first entry that sorts after it. An added text that is
    // already shown takes the general way, which orders equal texts as the groups are ordered.
    std::vector<std::pair<QString, std::string_view>> texts;
    texts.reserve(added.size());
    for (const size_t i : added) {
        QString text = codec.ToUi(groups[i].Name);
        const auto at = std::lower_bound(shown_.cbegin(), shown_.cend(), text);
        if (at != shown_.cend() && *at == text) return false;
        texts.emplace_back(std::move(text), groups[i].IconName);
    }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b)
            if (texts[a].first == texts[b].first) return false;
    for (auto& [text, iconName] : texts) {
        const auto at = std::lower_bound(shown_.cbegin(), shown_.cend(), text);
        const auto row = static_cast<int>(at - shown_.cbegin());
        insertTopLevelItem(row, NewEntry(text, icon(iconName)));
        shown_.insert(row, std::move(text));
    }
    return true;
}

void TGroupList::SetEntries(GroupList groups, const TextCodec& codec,
                            const std::function<QIcon(std::string_view)>& icon) {
    const QScopeGuard done([this] { refilling_ = false; });
    refilling_ = true;
    selectionModel()->clear();
    if (AddOnly(groups, codec, icon)) {
        given_ = std::move(groups);
        return;
    }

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

    // The entries of the same text are reused, so no icon is looked up again.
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
        if (!item) item = NewEntry(w.text, icon(w.iconName));
        items.push_back(item);
        shown_.push_back(w.text);
    }
    qDeleteAll(reusable);
    addTopLevelItems(items);
    given_ = std::move(groups);
    givenCodec_ = codec;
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
