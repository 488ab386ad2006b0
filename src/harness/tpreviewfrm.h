// SPDX-License-Identifier: MIT
// The preview window of a test, shown by the plugin host: the plugin's viewer window inside the
// "Viewer" box, the two standard thumbnails and the custom size box. Every way of closing it
// (close button, Escape, reject) first emits closeQueried(), so the owner can close the plugin's
// window exactly once. The editor keeps an instance it never shows, for the test mode of the
// last test and the custom box's state.
#pragma once

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QSplitter;

class TPreviewFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewFrm(QWidget* parent = nullptr);

    // Test mode of the last test: 100 format line, 0 group (0 before the first).
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The parent handed to the plugin's ListLoad: a plain child widget of the viewer box.
    QWidget* ViewerParent() const { return viewerHost_; }
    // Takes the plugin's window: sized to the viewer box now and on every resize, and focused.
    // Only a window found among the children of ViewerParent() is touched; any other value (a
    // window elsewhere, or no window at all) is left as the plugin gave it.
    void AttachListWindow(void* window);
    // Forgets the plugin's window (it was handed to ListCloseWindow and is never touched again).
    void DetachListWindow();
    // After a fault inside ListLoad: the viewer parent, with whatever the plugin left in it, is
    // hidden, taken out of the window and never shown, painted or deleted (deliberately kept for
    // the run); a fresh parent takes its place.
    void AbandonViewerParent();

    QGroupBox* LV = nullptr;
    QLabel* NoViewLabel = nullptr;
    QGroupBox* TV = nullptr;
    QSplitter* Splitter = nullptr;
    QGroupBox* CST = nullptr;
    QSpinBox* H = nullptr;
    QSpinBox* W = nullptr;
    QPushButton* ST = nullptr;
    QLabel* SmallThumb = nullptr;
    QLabel* BigThumb = nullptr;

    void FormCloseQuery();
    void FormKeyDown(int key);
    void STClick();

Q_SIGNALS:
    void closeQueried();
    void customThumbnailRequested();

public:
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitListWindow();
    void MakeViewerParent();

    int tag_ = 0;
    bool thumbnailsSized_ = false;
    QWidget* viewerHost_ = nullptr;
    QPointer<QWidget> listWindow_;
};
