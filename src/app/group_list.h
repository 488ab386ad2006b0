// The group list `LV`: a one-column list of group names that reports the mouse presses and
// key releases that open a group. A press is reported after the list has moved its
// selection, so the handler sees the entry that was clicked; the middle button neither
// selects nor opens; auto-repeated key releases are not reported, so holding an arrow key
// opens only the entry where it is released. Dragging with a button held moves no highlight:
// the highlighted entry is the one the press opened.
#pragma once

#include <QPersistentModelIndex>
#include <QTreeWidget>

class TGroupList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TGroupList(QWidget* parent = nullptr);

    // The text of the selected entry, or nothing.
    QTreeWidgetItem* Selected() const;
    // The entry whose text is `text` exactly, or nullptr.
    QTreeWidgetItem* Find(const QString& text) const;
    QStringList Texts() const;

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

private:
    QPersistentModelIndex pressed_; // the entry the last press selected, until its release
};
