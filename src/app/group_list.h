// SPDX-License-Identifier: MIT
// The group list `LV`: a model over the group names (their bytes and the document's decoding),
// an order over it (the collation of the user's language, then code points), and a one-column
// view that reports the mouse presses and key releases that open a group.
//
// A press is reported after the view has moved its selection, so the handler sees the entry
// that was clicked; the middle button neither selects nor opens; auto-repeated key releases are
// not reported, so holding an arrow key opens only the entry where it is released. Dragging
// with a button held moves no highlight: the highlighted entry is the one the press opened.
// Each entry shows its whole text as its tip. Icons are looked up only for the entries drawn.
#pragma once

#include "config/groups.h"
#include "qt_adapters/text_codec.h"

#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QCollator>
#include <QHash>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// What the list makes of a group list when it is given one: each name decoded, and the list
// order of those texts. Made ahead of the list, on any thread, it spares the list the work when
// the same groups are given with it (a long list at the start, while the window is built).
struct GroupListTexts {
    TextCodec codec;
    QString order;              // the language whose collation made `rows`
    std::vector<QString> texts; // per group, its name decoded
    std::vector<int> rows;      // the groups' positions in list order
};
// `names` are the groups' names in their order; `language` names the language whose collation
// orders the list (GroupListLocale's name).
GroupListTexts PrepareGroupListTexts(std::span<const std::string_view> names, const TextCodec& codec,
                                     const QString& language);
GroupListTexts PrepareGroupListTexts(const GroupList& groups, const TextCodec& codec,
                                     const QString& language);

// One row per group, in the order the groups were given. The texts are decoded when the groups
// are given; a refill that only adds groups decodes only
// the added ones and inserts their rows, so the rows kept and what refers to them stay.
class GroupListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using IconSource = std::function<QIcon(std::string_view iconName)>;

    explicit GroupListModel(QObject* parent = nullptr);

    // Makes the rows one per group, its name shown through `codec`; `icon` gives the icon of an
    // icon name when a row is first drawn (one lookup per icon name).
    // `prepared`, when given, was made from these very groups with the same decoding; it is
    // used when the rows are made anew, and left unused otherwise.
    void SetGroups(GroupList groups, const TextCodec& codec, IconSource icon,
                   GroupListTexts* prepared = nullptr);

    // Puts in the entries of `added` as a list read from the file again would hold them after
    // their section was added at its end: each after the rows of names not above its own. False
    // when a name is shown already (the caller then gives the whole list): nothing is put in.
    bool Add(GroupList added);

    // While icons are held, every row shows `blank` in place of its icon and no icon is looked
    // up; an empty icon releases them.
    void HoldIcons(QIcon blank) { blank_ = std::move(blank); }

    const QString& Text(int row) const { return texts_[static_cast<size_t>(row)]; }
    const std::vector<QString>& Texts() const { return texts_; }
    // The list order that came prepared with the rows just made, once; empty when none did.
    std::vector<int> TakePreparedOrder() { return std::exchange(preparedOrder_, {}); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    // Puts in the groups of `groups` that the rows lack, when that is all that changed.
    bool AddOnly(const GroupList& groups, const TextCodec& codec, const QString& order);

    GroupList storage_;            // the bytes the rows' entries view
    std::vector<GroupList> added_; // the bytes of rows put in one by one since (Add)
    std::vector<GroupEntry> rows_; // the groups shown, in the order given
    std::vector<QString> texts_;   // their names decoded
    TextCodec codec_;
    QString order_; // the language whose collation ordered the rows
    IconSource iconSource_;
    mutable QHash<QByteArray, QIcon> icons_; // per icon name, filled as rows are drawn
    QIcon blank_;                            // shown in place of every icon while the icons are held
    std::vector<int> preparedOrder_;         // for the order, while the rows are made anew
};

// A one-column list over another one-column list, its rows mapped onto the other's by the
// class that derives from it: what does not depend on how they map.
class ListProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    using QAbstractProxyModel::QAbstractProxyModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// The model's rows in the order of their texts: the collation of the user's language, then,
// for texts that it finds equal, their code points, so that only equal texts are equal. Equal
// texts keep the order of the groups (group_list_order.h). The whole order is made when the
// rows are reset; an inserted row is placed among the others by the collation, a removed one
// leaves its place.
class GroupListOrder : public ListProxy {
    Q_OBJECT
public:
    explicit GroupListOrder(GroupListModel* source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    // The model's row of the list's row `row`, without making indexes.
    int SourceRow(int row) const { return sourceRows_[static_cast<size_t>(row)]; }

private:
    void Reorder();
    void Inserted(int first, int last);
    void AboutToRemove(int first, int last);
    void Removed(int first, int last);
    void MapSourceRows();

    GroupListModel* source_;
    QCollator collator_;
    std::vector<int> sourceRows_; // per row of the list, its row of the model
    std::vector<int> listRows_;   // per row of the model, its row of the list (-1: leaving)
};

// The ordered rows narrowed to the groups with an extension that contains the filter text
// (without regard to case). The open group's row is always kept, whether it matches or not, and
// is drawn in italics while it does not: the window's remembered entry, a persistent index of
// this model, must never leave the list because of the filter. Filtering only hides rows, and
// the rows shown keep the order's order.
//
// While the text is empty every row is shown, row for row, and the order's inserts and removals
// pass through without any bookkeeping: the view lays out the whole list after each of them,
// asking every row's index, so an index costs no look-up. A new text changes the rows shown as
// one change of the layout (rows that leave lose their persistent indexes, as a highlight on a
// row that leaves goes with it).
class GroupListFilter : public ListProxy {
    Q_OBJECT
public:
    explicit GroupListFilter(QAbstractItemModel* source, QObject* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    // The open group's entry of the source (the order), or invalid.
    void SetOpen(const QModelIndex& sourceEntry);
    // True when the row's extensions match the text (every row matches an empty text).
    bool Matches(int sourceRow) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Every entry's flags, as the model gives them, without a way through the proxies: the view
    // asks them of every entry whenever it lays the list out.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool Shown(int sourceRow) const;
    // Takes the number of rows shown after a change, before the change is announced as done.
    void Counted();
    int SourceRow(int row) const { return all_ ? row : rows_[static_cast<size_t>(row)]; }
    // The row of a source row, or -1 while it is hidden.
    int RowOf(int sourceRow) const;
    // Shows the rows the text and the open group keep now.
    void Refilter();
    void Inserted(int first, int last);
    void AboutToRemove(int first, int last);
    void Removed(int first, int last);

    QString text_;
    QPersistentModelIndex open_;
    bool all_ = true;       // every source row shown, row for row (an empty text)
    int count_ = 0;         // the rows shown
    std::vector<int> rows_; // otherwise, per row, its source row, ascending
};

// The group names alone, in list order and whatever the filter hides, for a list that offers a
// group to choose (the Borrow list): no icons, and nothing copied when the groups change, as the
// rows follow the order's.
class GroupListNames : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// The field above the list that narrows it. Down moves into the list (opening nothing); Enter
// is its returnPressed.
class GroupFilterField : public QLineEdit {
    Q_OBJECT
public:
    explicit GroupFilterField(QWidget* parent = nullptr);

Q_SIGNALS:
    void intoList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class GroupListView : public QTreeView {
    Q_OBJECT
public:
    explicit GroupListView(QWidget* parent = nullptr);

    // Indexes are the view's own (in list order, narrowed by the filter); invalid means none.
    int Count() const;
    QModelIndex Entry(int row) const;
    QModelIndex Selected() const;
    // The entry whose text is `text` exactly (invalid while the filter hides it).
    QModelIndex Find(const QString& text) const;
    static QString Text(const QModelIndex& entry) { return entry.data().toString(); }
    // Every group's text in list order, whatever the filter hides.
    QStringList Texts() const;
    // The same as a model that follows the list (GroupListNames).
    QAbstractItemModel* Names() const { return names_; }
    // The number of characters of the longest text.
    int LongestText() const;
    // The first entry in list order whose text starts with `text` (without regard to case), or
    // invalid (also while the filter hides it).
    QModelIndex FirstStartingWith(const QString& text) const;
    // Narrows the entries to the groups with an extension containing `text`; empty shows all.
    void SetFilter(const QString& text);
    // The open group's entry (an index of this view, or invalid): the filter never hides it.
    void SetOpen(const QModelIndex& entry);
    // The first entry that matches the filter (the open group kept only for being open is
    // skipped), or invalid.
    QModelIndex FirstMatch() const;
    // Makes `entry` the current and only highlighted entry.
    void Select(const QModelIndex& entry);
    // Takes the entry out of the list (the file is not touched).
    void Remove(const QModelIndex& entry);

    // Puts in the entries of a section added at the end of the file (GroupListModel::Add); false
    // when the caller must give the whole list. No entry is selected afterwards.
    bool AddEntries(GroupList added);
    // Makes the entries one per group, in list order. No entry is selected afterwards.
    void SetEntries(GroupList groups, const TextCodec& codec, GroupListModel::IconSource icon,
                    GroupListTexts* prepared = nullptr);
    // The entries show blanks in place of their icons until the list has been drawn once; the
    // icons come with the next turn of the event loop. A window's first frame then does not
    // wait for the icon theme and the MIME database, which the first icon loads.
    void ShowIconsAfterFirstFrame();
    // The text drawn in the list while it has no entries (none when empty).
    void SetEmptyHint(const QString& hint);
    const QString& EmptyHint() const { return emptyHint_; }

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button);
    void keyUp(int key);
    void contextMenuWanted(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    GroupListModel* groups_;
    GroupListOrder* order_;
    GroupListFilter* filter_;
    GroupListNames* names_;
    QPersistentModelIndex pressed_; // the entry the last press selected, until its release
    // The texts in list order, made when first asked for after the list changed: each opened
    // group hands them to its Borrow list.
    mutable QStringList texts_;
    mutable bool textsMade_ = false;
    QString emptyHint_;
};
