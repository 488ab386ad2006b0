// SPDX-License-Identifier: MIT
// The group list `LV`: a one-column list of group names that reports the mouse presses and
// key releases that open a group. A press is reported after the list has moved its
// selection, so the handler sees the entry that was clicked; the middle button neither
// selects nor opens; auto-repeated key releases are not reported, so holding an arrow key
// opens only the entry where it is released. Dragging with a button held moves no highlight:
// the highlighted entry is the one the press opened. Entries are kept in the order of their
// texts, and each shows its whole text as its tip.
#pragma once

#include "config/groups.h"
#include "platform/qt/text_codec.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <functional>
#include <string_view>

class TGroupList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TGroupList(QWidget* parent = nullptr);
    ~TGroupList() override;

    // The text of the selected entry, or nothing.
    QTreeWidgetItem* Selected() const;
    // The entry whose text is `text` exactly, or nullptr.
    QTreeWidgetItem* Find(const QString& text) const;
    QStringList Texts() const;
    // Makes the entries one per group, its name shown through `codec`, with the icon `icon`
    // gives for its icon name, in the order of their texts (as a sorted list keeps it: a stable
    // sort by text). No entry is selected afterwards.
    void SetEntries(GroupList groups, const TextCodec& codec,
                    const std::function<QIcon(std::string_view)>& icon);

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
    // After a store the list gains an entry and loses none: the groups are compared with the
    // ones last given by their bytes, and only the added ones are decoded and put in.
    bool AddOnly(const GroupList& groups, const TextCodec& codec,
                 const std::function<QIcon(std::string_view)>& icon);

    QPersistentModelIndex pressed_; // the entry the last press selected, until its release
    QStringList shown_;             // the entries' texts, in list order
    bool refilling_ = false;        // SetEntries keeps shown_ itself
    // The groups the entries were last made from, and their decoding; empty once an entry has
    // been added or removed otherwise.
    GroupList given_;
    TextCodec givenCodec_;
};
