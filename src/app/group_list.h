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
#include <QCollatorSortKey>
#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <functional>
#include <string_view>
#include <vector>

// One row per group, in the order the groups were given. The texts are decoded (and their
// collation keys made) when the groups are given; a refill that only adds groups decodes only
// the added ones and inserts their rows, so the rows kept and what refers to them stay.
class GroupListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using IconSource = std::function<QIcon(std::string_view iconName)>;

    explicit GroupListModel(QObject* parent = nullptr);

    // Makes the rows one per group, its name shown through `codec`; `icon` gives the icon of an
    // icon name when a row is first drawn (one lookup per icon name).
    void SetGroups(GroupList groups, const TextCodec& codec, IconSource icon);

    const QString& Text(int row) const { return texts_[static_cast<size_t>(row)]; }
    const QCollatorSortKey& Key(int row) const { return keys_[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    // Puts in the groups of `groups` that the rows lack, when that is all that changed.
    bool AddOnly(const GroupList& groups, const TextCodec& codec, const QString& order);

    GroupList storage_;            // the bytes the rows' entries view
    std::vector<GroupEntry> rows_; // the groups shown, in the order given
    std::vector<QString> texts_;   // their names decoded
    std::vector<QCollatorSortKey> keys_;
    TextCodec codec_;
    QString order_; // the language whose collation made the keys
    IconSource iconSource_;
    mutable QHash<QByteArray, QIcon> icons_; // per icon name, filled as rows are drawn
};

// The model's rows in the order of their texts: the collation of the user's language, then,
// for texts that it finds equal, their code points, so that only equal texts are equal. Equal
// texts keep the order of the groups.
class GroupListOrder : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GroupListOrder(GroupListModel* source, QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    GroupListModel* source_;
};

class GroupListView : public QTreeView {
    Q_OBJECT
public:
    explicit GroupListView(QWidget* parent = nullptr);

    // Indexes are the view's own (in list order); invalid means none.
    int Count() const;
    QModelIndex Entry(int row) const;
    QModelIndex Selected() const;
    // The entry whose text is `text` exactly.
    QModelIndex Find(const QString& text) const;
    static QString Text(const QModelIndex& entry) { return entry.data().toString(); }
    QStringList Texts() const;
    // Makes `entry` the current and only highlighted entry.
    void Select(const QModelIndex& entry);
    // Takes the entry out of the list (the file is not touched).
    void Remove(const QModelIndex& entry);

    // Makes the entries one per group, in list order. No entry is selected afterwards.
    void SetEntries(GroupList groups, const TextCodec& codec, GroupListModel::IconSource icon);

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

private:
    GroupListModel* groups_;
    GroupListOrder* order_;
    QPersistentModelIndex pressed_; // the entry the last press selected, until its release
    // The texts in list order, made when first asked for after the list changed: each opened
    // group hands them to its Borrow list.
    mutable QStringList texts_;
    mutable bool textsMade_ = false;
};
