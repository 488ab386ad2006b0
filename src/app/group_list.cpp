// SPDX-License-Identifier: MIT
#include "app/group_list.h"

#include "app/first_frame.h"
#include "app/group_list_order.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <numeric>

namespace {

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// An entry never has children: the view's layout then asks no entry for them.
constexpr Qt::ItemFlags kEntryFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;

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
    for (size_t a = 0; a < added.size(); ++a) {
        const auto row = static_cast<int>(added[a]);
        beginInsertRows(QModelIndex(), row, row);
        rows_.insert(rows_.begin() + row, groups[added[a]]);
        texts_.insert(texts_.begin() + row, std::move(texts[a]));
        endInsertRows();
    }
    return true;
}

bool GroupListModel::Add(GroupList added) {
    const auto by = [](std::string_view name, const GroupEntry& row) { return name < row.Name; };
    for (const GroupEntry& entry : added) {
        const auto at = std::upper_bound(rows_.cbegin(), rows_.cend(), entry.Name, by);
        if (at != rows_.cbegin() && std::prev(at)->Name == entry.Name) return false;
    }
    for (const GroupEntry& entry : added) {
        const auto at = std::upper_bound(rows_.begin(), rows_.end(), entry.Name, by);
        const auto row = static_cast<int>(at - rows_.begin());
        beginInsertRows(QModelIndex(), row, row);
        rows_.insert(at, entry);
        texts_.insert(texts_.begin() + row, codec_.ToUi(entry.Name));
        endInsertRows();
    }
    if (!added.empty()) added_.push_back(std::move(added));
    return true;
}

GroupListTexts PrepareGroupListTexts(std::span<const std::string_view> names, const TextCodec& codec,
                                     const QString& language) {
    GroupListTexts prepared;
    prepared.codec = codec;
    // A language made from its name, not the system's: it may be made on any thread, even
    // while the application is being set up.
    const QLocale locale(language);
    prepared.order = language;
    prepared.texts.reserve(names.size());
    for (const std::string_view name : names)
        prepared.texts.push_back(codec.ToUi(name));
    prepared.rows = GroupListOrderTuned(prepared.texts, QCollator(locale));
    return prepared;
}

GroupListTexts PrepareGroupListTexts(const GroupList& groups, const TextCodec& codec,
                                     const QString& language) {
    std::vector<std::string_view> names;
    names.reserve(groups.size());
    for (const GroupEntry& group : groups)
        names.push_back(group.Name);
    return PrepareGroupListTexts(names, codec, language);
}

void GroupListModel::SetGroups(GroupList groups, const TextCodec& codec, IconSource icon,
                               GroupListTexts* prepared) {
    const QString order = GroupListLocale().name();
    if (codec != codec_) icons_.clear();
    iconSource_ = std::move(icon);
    if (!AddOnly(groups, codec, order)) {
        beginResetModel();
        rows_.assign(groups.begin(), groups.end());
        texts_.clear();
        if (prepared && prepared->codec == codec && prepared->order == order &&
            prepared->texts.size() == groups.size() && prepared->rows.size() == groups.size()) {
            texts_ = std::move(prepared->texts);
            preparedOrder_ = std::move(prepared->rows);
        } else {
            texts_.reserve(groups.size());
            for (const GroupEntry& group : groups)
                texts_.push_back(codec.ToUi(group.Name));
        }
        codec_ = codec;
        order_ = order;
        storage_ = std::move(groups);
        added_.clear();
        endResetModel();
        // The order takes the prepared one as the reset ends; without an order, it goes.
        preparedOrder_.clear();
        return;
    }
    // The rows now equal the groups: they view the new bytes from here on.
    rows_.assign(groups.begin(), groups.end());
    storage_ = std::move(groups);
    added_.clear();
}

int GroupListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant GroupListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const auto row = static_cast<size_t>(index.row());
    if (role == Qt::DisplayRole) return texts_[row];
    if (role == Qt::DecorationRole) {
        if (!blank_.isNull()) return blank_;
        const QByteArray name = Bytes(rows_[row].IconName);
        auto known = icons_.find(name);
        if (known == icons_.end())
            known = icons_.insert(name, iconSource_ ? iconSource_(rows_[row].IconName) : QIcon());
        return *known;
    }
    return {};
}

QVariant GroupListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return tr("Extension");
    return {};
}

Qt::ItemFlags GroupListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? kEntryFlags : Qt::NoItemFlags;
}

bool GroupListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    texts_.erase(texts_.begin() + row, texts_.begin() + row + count);
    endRemoveRows();
    return true;
}

// ---------------------------------------------------------------- list proxy

QModelIndex ListProxy::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || column != 0) return {};
    return createIndex(row, column);
}

QModelIndex ListProxy::parent(const QModelIndex&) const {
    return {};
}

QModelIndex ListProxy::sibling(int row, int column, const QModelIndex&) const {
    return index(row, column);
}

int ListProxy::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1; // a list
}

bool ListProxy::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0;
}

QVariant ListProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    return sourceModel()->headerData(section, orientation, role);
}

// ---------------------------------------------------------------- order

GroupListOrder::GroupListOrder(GroupListModel* source, QObject* parent) : ListProxy(parent), source_(source) {
    setSourceModel(source);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        Reorder();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { Inserted(first, last); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { AboutToRemove(first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { Removed(first, last); });
    Reorder();
}

void GroupListOrder::Reorder() {
    collator_ = QCollator(GroupListLocale());
    const std::vector<QString>& texts = source_->Texts();
    sourceRows_ = source_->TakePreparedOrder();
    if (sourceRows_.size() != texts.size()) sourceRows_ = GroupListOrderTuned(texts, collator_);
    MapSourceRows();
}

void GroupListOrder::MapSourceRows() {
    listRows_.assign(static_cast<size_t>(source_->rowCount()), -1);
    for (size_t row = 0; row < sourceRows_.size(); ++row)
        listRows_[static_cast<size_t>(sourceRows_[row])] = static_cast<int>(row);
}

void GroupListOrder::Inserted(int first, int last) {
    const int count = last - first + 1;
    for (int& row : sourceRows_)
        if (row >= first) row += count;
    // Each new row goes after every row that is not ordered after it: among equal texts, the
    // rows keep the order of the groups.
    const auto after = [this](int a, int b) {
        const QString& ta = source_->Text(a);
        const QString& tb = source_->Text(b);
        return GroupTextBefore(collator_, ta, tb) || (ta == tb && a < b);
    };
    for (int added = first; added <= last; ++added) {
        const auto at = std::upper_bound(sourceRows_.begin(), sourceRows_.end(), added, after);
        const auto row = static_cast<int>(at - sourceRows_.begin());
        beginInsertRows(QModelIndex(), row, row);
        sourceRows_.insert(at, added);
        // Rows of the model still to be placed are not part of the list yet.
        listRows_.assign(static_cast<size_t>(source_->rowCount()), -1);
        for (size_t r = 0; r < sourceRows_.size(); ++r)
            listRows_[static_cast<size_t>(sourceRows_[r])] = static_cast<int>(r);
        endInsertRows();
    }
}

void GroupListOrder::AboutToRemove(int first, int last) {
    // Taken out one by one, the lowest entry of the list first, while the model still holds
    // them all.
    std::vector<int> rows;
    for (int source = first; source <= last; ++source)
        rows.push_back(listRows_[static_cast<size_t>(source)]);
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        beginRemoveRows(QModelIndex(), row, row);
        listRows_[static_cast<size_t>(sourceRows_[static_cast<size_t>(row)])] = -1;
        sourceRows_.erase(sourceRows_.begin() + row);
        for (size_t r = static_cast<size_t>(row); r < sourceRows_.size(); ++r)
            listRows_[static_cast<size_t>(sourceRows_[r])] = static_cast<int>(r);
        endRemoveRows();
    }
}

void GroupListOrder::Removed(int first, int last) {
    const int count = last - first + 1;
    for (int& row : sourceRows_)
        if (row > last) row -= count;
    MapSourceRows();
}

int GroupListOrder::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sourceRows_.size());
}

QModelIndex GroupListOrder::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || proxyIndex.model() != this) return {};
    return source_->index(sourceRows_[static_cast<size_t>(proxyIndex.row())], proxyIndex.column());
}

QModelIndex GroupListOrder::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.model() != source_) return {};
    const int row = listRows_[static_cast<size_t>(sourceIndex.row())];
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

// ---------------------------------------------------------------- filter

GroupListFilter::GroupListFilter(QAbstractItemModel* source, QObject* parent) : ListProxy(parent) {
    setSourceModel(source);
    Counted();
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        // The open group's persistent index went with the rows.
        if (!all_) {
            rows_.clear();
            for (int row = 0; row < sourceModel()->rowCount(); ++row)
                if (Shown(row)) rows_.push_back(row);
        }
        Counted();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (all_) beginInsertRows(QModelIndex(), first, last);
            });
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { Inserted(first, last); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { AboutToRemove(first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { Removed(first, last); });
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

void GroupListFilter::Counted() {
    count_ = all_ ? sourceModel()->rowCount() : static_cast<int>(rows_.size());
}

bool GroupListFilter::Matches(int sourceRow) const {
    if (text_.isEmpty()) return true;
    const QString name = sourceModel()->index(sourceRow, 0).data().toString();
    for (const QStringView extension : QStringView(name).split(u'|'))
        if (extension.contains(text_, Qt::CaseInsensitive)) return true;
    return false;
}

bool GroupListFilter::Shown(int sourceRow) const {
    return (open_.isValid() && open_.row() == sourceRow) || Matches(sourceRow);
}

int GroupListFilter::RowOf(int sourceRow) const {
    if (all_) return sourceRow;
    const auto at = std::lower_bound(rows_.cbegin(), rows_.cend(), sourceRow);
    return at != rows_.cend() && *at == sourceRow ? static_cast<int>(at - rows_.cbegin()) : -1;
}

void GroupListFilter::Refilter() {
    const bool all = text_.isEmpty();
    if (all && all_) return;
    std::vector<int> rows;
    if (!all)
        for (int row = 0; row < sourceModel()->rowCount(); ++row)
            if (Shown(row)) rows.push_back(row);
    const auto stays = [&](int sourceRow) {
        return all || std::binary_search(rows.cbegin(), rows.cend(), sourceRow);
    };
    // A row that something holds on to (the highlight, the current entry) leaves as a removed
    // row does, the lowest first, so that what holds it hears of it as it does of a deletion.
    std::vector<int> leaving;
    for (const QModelIndex& entry : persistentIndexList())
        if (!stays(SourceRow(entry.row()))) leaving.push_back(entry.row());
    std::sort(leaving.rbegin(), leaving.rend());
    leaving.erase(std::unique(leaving.begin(), leaving.end()), leaving.end());
    if (!leaving.empty() && all_) {
        rows_.resize(static_cast<size_t>(sourceModel()->rowCount()));
        std::iota(rows_.begin(), rows_.end(), 0);
        all_ = false;
    }
    for (const int row : leaving) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(rows_.begin() + row);
        Counted();
        endRemoveRows();
    }
    if (all == all_ && rows == rows_) return;
    // The others change as one: every persistent index left stays on its group.
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sources;
    sources.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex& entry : before)
        sources.push_back(SourceRow(entry.row()));
    all_ = all;
    rows_ = std::move(rows);
    Counted();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Held only since the change was announced (a model checker's), a row may still leave.
        const int row = RowOf(sources[static_cast<size_t>(i)]);
        after.push_back(row < 0 ? QModelIndex() : createIndex(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

void GroupListFilter::Inserted(int first, int last) {
    if (all_) {
        Counted();
        endInsertRows();
        return;
    }
    const int count = last - first + 1;
    for (int& row : rows_)
        if (row >= first) row += count;
    for (int added = first; added <= last; ++added) {
        if (!Shown(added)) continue;
        const auto at = std::lower_bound(rows_.begin(), rows_.end(), added);
        const auto row = static_cast<int>(at - rows_.begin());
        beginInsertRows(QModelIndex(), row, row);
        rows_.insert(at, added);
        Counted();
        endInsertRows();
    }
}

void GroupListFilter::AboutToRemove(int first, int last) {
    if (all_) {
        beginRemoveRows(QModelIndex(), first, last);
        return;
    }
    const auto from = std::lower_bound(rows_.begin(), rows_.end(), first);
    const auto to = std::lower_bound(from, rows_.end(), last + 1);
    if (from == to) return;
    beginRemoveRows(QModelIndex(), static_cast<int>(from - rows_.begin()),
                    static_cast<int>(to - rows_.begin()) - 1);
    rows_.erase(from, to);
    Counted();
    endRemoveRows();
}

void GroupListFilter::Removed(int first, int last) {
    if (all_) {
        Counted();
        endRemoveRows();
        return;
    }
    const int count = last - first + 1;
    for (int& row : rows_)
        if (row > last) row -= count;
}

void GroupListFilter::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Refilter();
}

void GroupListFilter::SetOpen(const QModelIndex& sourceEntry) {
    if (QModelIndex(open_) == sourceEntry) return;
    open_ = QPersistentModelIndex(sourceEntry);
    if (text_.isEmpty()) return;
    // The group that was open leaves the list when it does not match; the one now open is kept,
    // and drawn in italics when it does not match.
    Refilter();
    if (const QModelIndex open = mapFromSource(open_); open.isValid())
        Q_EMIT dataChanged(open, open, {Qt::FontRole});
}

int GroupListFilter::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QModelIndex GroupListFilter::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || proxyIndex.model() != this) return {};
    return sourceModel()->index(SourceRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex GroupListFilter::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel()) return {};
    const int row = RowOf(sourceIndex.row());
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

Qt::ItemFlags GroupListFilter::flags(const QModelIndex& index) const {
    return index.isValid() ? kEntryFlags : Qt::NoItemFlags;
}

QVariant GroupListFilter::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this) return {};
    const QModelIndex source = mapToSource(index);
    if (role == Qt::FontRole && !text_.isEmpty() && source == QModelIndex(open_) && !Matches(source.row())) {
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    return source.data(role);
}

QVariant GroupListNames::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return QIdentityProxyModel::data(index, Qt::DisplayRole);
}

GroupFilterField::GroupFilterField(QWidget* parent) : QLineEdit(parent) {
    setObjectName("GroupFilter");
    setPlaceholderText(tr("Filter groups (Ctrl+F)"));
    setAccessibleName(tr("Filter groups"));
    // The clear button shows only while the field holds text, so it is made then: making it
    // looks its icon up in the icon theme, which a window's first frame does not wait for.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !isClearButtonEnabled()) setClearButtonEnabled(true);
    });
}

void GroupFilterField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        Q_EMIT intoList();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- view

GroupListView::GroupListView(QWidget* parent)
    : QTreeView(parent), groups_(new GroupListModel(this)), order_(new GroupListOrder(groups_, this)),
      filter_(new GroupListFilter(order_, this)), names_(new GroupListNames(this)) {
    names_->setSourceModel(order_);
    setObjectName("LV");
    setAccessibleName(tr("Groups"));
    setModel(filter_);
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
    return filter_->rowCount();
}

QModelIndex GroupListView::Entry(int row) const {
    return filter_->index(row, 0);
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
            for (int above = found.row() - 1; above >= 0 && Text(order_->index(above, 0)) == text; --above)
                found = order_->index(above, 0);
            return filter_->mapFromSource(found);
        }
    return {};
}

QStringList GroupListView::Texts() const {
    if (textsMade_) return texts_;
    texts_.clear();
    const int count = order_->rowCount();
    texts_.reserve(count);
    for (int row = 0; row < count; ++row)
        texts_.push_back(groups_->Text(order_->SourceRow(row)));
    textsMade_ = true;
    return texts_;
}

int GroupListView::LongestText() const {
    qsizetype longest = 0;
    for (const QString& text : groups_->Texts())
        longest = std::max(longest, text.size());
    return static_cast<int>(longest);
}

QModelIndex GroupListView::FirstStartingWith(const QString& text) const {
    for (int row = 0; row < order_->rowCount(); ++row)
        if (groups_->Text(order_->SourceRow(row)).startsWith(text, Qt::CaseInsensitive))
            return filter_->mapFromSource(order_->index(row, 0));
    return {};
}

void GroupListView::Select(const QModelIndex& entry) {
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GroupListView::Remove(const QModelIndex& entry) {
    if (entry.model() != filter_) return;
    groups_->removeRows(order_->mapToSource(filter_->mapToSource(entry)).row(), 1);
}

void GroupListView::SetFilter(const QString& text) {
    filter_->SetText(text);
}

void GroupListView::SetOpen(const QModelIndex& entry) {
    filter_->SetOpen(entry.model() == filter_ ? filter_->mapToSource(entry) : QModelIndex());
}

QModelIndex GroupListView::FirstMatch() const {
    for (int row = 0; row < Count(); ++row)
        if (filter_->Matches(filter_->mapToSource(Entry(row)).row())) return Entry(row);
    return {};
}

void GroupListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // A single-selection view moves the highlight of a row that leaves onto its neighbour. Here a
    // row leaves when the filter hides it or its group is deleted: the highlight then goes with
    // it, and never lands on a group the user did not pick (Delete Group acts on the highlight).
    // After a deletion the window highlights the entry it chooses itself.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.parent() == parent && current.row() >= start && current.row() <= end)
        selectionModel()->clearCurrentIndex();
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void GroupListView::SetEntries(GroupList groups, const TextCodec& codec, GroupListModel::IconSource icon,
                               GroupListTexts* prepared) {
    selectionModel()->clear();
    groups_->SetGroups(std::move(groups), codec, std::move(icon), prepared);
}

bool GroupListView::AddEntries(GroupList added) {
    selectionModel()->clear();
    return groups_->Add(std::move(added));
}

void GroupListView::SetEmptyHint(const QString& hint) {
    emptyHint_ = hint;
    viewport()->update();
}

void GroupListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    // The hint is for a list without groups, not for a filter that matches none.
    if (order_->rowCount() > 0 || emptyHint_.isEmpty()) return;
    // An empty list says what it is for, in the colour of a field's placeholder text.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect area = viewport()->rect().adjusted(8, 8, -8, -8);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyHint_);
}

void GroupListView::ShowIconsAfterFirstFrame() {
    // Blanks of the icon size: the rows are laid out as they will be with their icons.
    groups_->HoldIcons(BlankIcon(iconSize()));
    AfterFirstPaint(viewport(), [this] {
        groups_->HoldIcons({});
        viewport()->update();
    });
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
