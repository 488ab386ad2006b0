// SPDX-License-Identifier: MIT
#include "app/group_list.h"

#include <QCollator>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

// The collation of the user's language. The "C" locale names no language and would compare
// code points alone, which puts DOCX before DOC|RTF; English collation stands in for it.
QCollator ListCollator() {
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return QCollator(locale);
}

// Sort keys compare as the collation does; texts it finds equal compare by code points.
bool InOrder(const QCollatorSortKey& keyA, const QString& a, const QCollatorSortKey& keyB, const QString& b) {
    const int collated = keyA.compare(keyB);
    return collated != 0 ? collated < 0 : a < b;
}

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// ---------------------------------------------------------------- model

GroupListModel::GroupListModel(QObject* parent) : QAbstractListModel(parent) {}

bool GroupListModel::AddOnly(const GroupList& groups, const TextCodec& codec, const QString& order) {
    if (rows_.empty() || codec != codec_ || order != order_) return false;
    // The rows, in their order, with groups added among them.
    std::vector<size_t> added;
    size_t kept = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (kept < rows_.size() && groups[i] == rows_[kept])
            ++kept;
        else
            added.push_back(i);
    }
    // Many added groups (another document) are put in faster all at once.
    if (kept != rows_.size() || added.size() > 16) return false;
    // An added text that is already shown takes the general way, which orders equal texts as
    // the groups are ordered; an inserted row is placed by its text alone.
    std::vector<QString> texts;
    texts.reserve(added.size());
    for (const size_t i : added) {
        QString text = codec.ToUi(groups[i].Name);
        if (std::find(texts_.cbegin(), texts_.cend(), text) != texts_.cend() ||
            std::find(texts.cbegin(), texts.cend(), text) != texts.cend())
            return false;
        texts.push_back(std::move(text));
    }
    const QCollator collator = ListCollator();
    for (size_t a = 0; a < added.size(); ++a) {
        const auto row = static_cast<int>(added[a]);
        beginInsertRows(QModelIndex(), row, row);
        rows_.insert(rows_.begin() + row, groups[added[a]]);
        keys_.insert(keys_.begin() + row, collator.sortKey(texts[a]));
        texts_.insert(texts_.begin() + row, std::move(texts[a]));
        endInsertRows();
    }
    return true;
}

void GroupListModel::SetGroups(GroupList groups, const TextCodec& codec, IconSource icon) {
    const QCollator collator = ListCollator();
    const QString order = collator.locale().name();
    if (codec != codec_) icons_.clear();
    iconSource_ = std::move(icon);
    if (!AddOnly(groups, codec, order)) {
        beginResetModel();
        rows_.assign(groups.begin(), groups.end());
        texts_.clear();
        keys_.clear();
        texts_.reserve(groups.size());
        keys_.reserve(groups.size());
        for (const GroupEntry& group : groups) {
            texts_.push_back(codec.ToUi(group.Name));
            keys_.push_back(collator.sortKey(texts_.back()));
        }
        codec_ = codec;
        order_ = order;
        storage_ = std::move(groups);
        endResetModel();
        return;
    }
    // The rows now equal the groups: they view the new bytes from here on.
    rows_.assign(groups.begin(), groups.end());
    storage_ = std::move(groups);
}

int GroupListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant GroupListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const auto row = static_cast<size_t>(index.row());
    if (role == Qt::DisplayRole) return texts_[row];
    if (role == Qt::DecorationRole) {
        const QByteArray name = Bytes(rows_[row].IconName);
        auto known = icons_.find(name);
        if (known == icons_.end())
            known = icons_.insert(name, iconSource_ ? iconSource_(rows_[row].IconName) : QIcon());
        return *known;
    }
    return {};
}

QVariant GroupListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Extension");
    return {};
}

Qt::ItemFlags GroupListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // An entry never has children: the view's layout then asks no entry for them.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool GroupListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    texts_.erase(texts_.begin() + row, texts_.begin() + row + count);
    keys_.erase(keys_.begin() + row, keys_.begin() + row + count);
    endRemoveRows();
    return true;
}

// ---------------------------------------------------------------- order

GroupListOrder::GroupListOrder(GroupListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool GroupListOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int a = left.row(), b = right.row();
    return InOrder(source_->Key(a), source_->Text(a), source_->Key(b), source_->Text(b));
}

// ---------------------------------------------------------------- view

GroupListView::GroupListView(QWidget* parent)
    : QTreeView(parent), groups_(new GroupListModel(this)), order_(new GroupListOrder(groups_, this)) {
    setObjectName("LV");
    setModel(order_);
    setColumnWidth(0, 150);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order is the model's own; the header never re-sorts the list.
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    setIconSize(QSize(16, 16));
    const auto changed = [this] { textsMade_ = false; };
    connect(order_, &QAbstractItemModel::rowsInserted, this, changed);
    connect(order_, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(order_, &QAbstractItemModel::modelReset, this, changed);
    connect(order_, &QAbstractItemModel::layoutChanged, this, changed);
}

int GroupListView::Count() const {
    return order_->rowCount();
}

QModelIndex GroupListView::Entry(int row) const {
    return order_->index(row, 0);
}

QModelIndex GroupListView::Selected() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

QModelIndex GroupListView::Find(const QString& text) const {
    for (int row = 0; row < groups_->rowCount(); ++row)
        if (groups_->Text(row) == text) {
            // Equal texts stand together in list order: the first of them is the one found.
            QModelIndex found = order_->mapFromSource(groups_->index(row, 0));
            for (int above = found.row() - 1; above >= 0 && Text(Entry(above)) == text; --above)
                found = Entry(above);
            return found;
        }
    return {};
}

QStringList GroupListView::Texts() const {
    if (textsMade_) return texts_;
    texts_.clear();
    const int count = Count();
    texts_.reserve(count);
    for (int row = 0; row < count; ++row)
        texts_.push_back(groups_->Text(order_->mapToSource(Entry(row)).row()));
    textsMade_ = true;
    return texts_;
}

void GroupListView::Select(const QModelIndex& entry) {
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GroupListView::Remove(const QModelIndex& entry) {
    if (entry.model() != order_) return;
    groups_->removeRows(order_->mapToSource(entry).row(), 1);
}

void GroupListView::SetEntries(GroupList groups, const TextCodec& codec, GroupListModel::IconSource icon) {
    selectionModel()->clear();
    groups_->SetGroups(std::move(groups), codec, std::move(icon));
}

void GroupListView::SetEmptyHint(const QString& hint) {
    emptyHint_ = hint;
    viewport()->update();
}

void GroupListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (Count() > 0 || emptyHint_.isEmpty()) return;
    // An empty list says what it is for, in the colour of a field's placeholder text.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect area = viewport()->rect().adjusted(8, 8, -8, -8);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyHint_);
}

bool GroupListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QModelIndex entry = indexAt(help->pos()); entry.isValid())
            QToolTip::showText(help->globalPos(), Text(entry), viewport(), visualRect(entry));
        else
            QToolTip::hideText();
        return true;
    }
    return QTreeView::viewportEvent(event);
}

void GroupListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
    // A press into the empty area below the entries clears the selection, as the list of a
    // file manager does; the timer of the main window selects the open group again.
    if (!indexAt(event->position().toPoint()).isValid()) clearSelection();
    Q_EMIT mouseDown(event->button());
    // The release keeps what the press's handler left highlighted: the group it opened, the
    // open group when its store failed, or the new group it stored and listed (the list was
    // refilled under the pointer, and the entry there now must not take its place).
    pressed_ = QPersistentModelIndex(Selected());
}

void GroupListView::mouseMoveEvent(QMouseEvent* event) {
    // The view would move its selection along a drag while the press opened the entry where it
    // started; the highlight must never leave the open group that way.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void GroupListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    // A release over another entry than the press selects nothing new either.
    // (The press may have rebuilt the list; an entry that has left it is not selected again.)
    if (pressed_.isValid() && Selected() != QModelIndex(pressed_)) Select(pressed_);
    pressed_ = QPersistentModelIndex();
}

void GroupListView::keyReleaseEvent(QKeyEvent* event) {
    QTreeView::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) Q_EMIT keyUp(event->key());
}

void GroupListView::contextMenuEvent(QContextMenuEvent* event) {
    Q_EMIT contextMenuWanted(event->globalPos());
    event->accept();
}
