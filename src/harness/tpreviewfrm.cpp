// SPDX-License-Identifier: MIT
#include "harness/tpreviewfrm.h"

#include "harness/thumb_image.h"
#include "qt_adapters/dialog_frame.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kThumbnailsHeight = 237;

QSpinBox* SizeSpin(QWidget* parent, const char* name) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(10, 1000);
    spin->setValue(200);
    return spin;
}

} // namespace

TPreviewFrm::TPreviewFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("PreviewFrm");
    // A dialog frame: no minimise or maximise button for a window the editor waits on.
    UseDialogFrame(this);
    resize(711, 650);

    LV = new QGroupBox(tr("Viewer"), this);
    LV->setObjectName("LV");
    auto* viewerLayout = new QGridLayout(LV);
    NoViewLabel = new QLabel(tr("The viewer part of the plugin was not able to render anything"), LV);
    NoViewLabel->setObjectName("NoViewLabel");
    NoViewLabel->setAlignment(Qt::AlignCenter);
    NoViewLabel->setWordWrap(true);
    QFont labelFont("Times New Roman");
    labelFont.setPixelSize(19);
    NoViewLabel->setFont(labelFont);
    viewerLayout->addWidget(NoViewLabel, 0, 0);
    MakeViewerParent();

    TV = new QGroupBox(tr("Thumbnails"), this);
    TV->setObjectName("TV");
    // The box's contents (two titled boxes around the 200-pixel thumbnail) fit its 237 pixels
    // only with narrow margins.
    TV->setMinimumHeight(kThumbnailsHeight);
    auto* thumbsLayout = new QHBoxLayout(TV);
    thumbsLayout->setContentsMargins(4, 0, 4, 0);

    CST = new QGroupBox(tr("Custom sizre thumbnail"), TV);
    CST->setObjectName("CST");
    CST->setFixedWidth(233);
    auto* cstLayout = new QGridLayout(CST);
    cstLayout->setContentsMargins(6, 2, 6, 2);
    H = SizeSpin(CST, "H");
    W = SizeSpin(CST, "W");
    ST = new QPushButton(tr("Show thumbnail"), CST);
    ST->setObjectName("ST");
    cstLayout->addWidget(new QLabel(tr("Height"), CST), 0, 0);
    cstLayout->addWidget(H, 0, 1);
    cstLayout->addWidget(new QLabel(tr("Width:"), CST), 1, 0);
    cstLayout->addWidget(W, 1, 1);
    cstLayout->addWidget(ST, 2, 0, 1, 2);
    cstLayout->setRowStretch(3, 1);

    auto* standard = new QGroupBox(tr("Standard thumbnails (96x96, 200x200)"), TV);
    standard->setObjectName("StandardThumbs");
    auto* standardLayout = new QHBoxLayout(standard);
    standardLayout->setContentsMargins(4, 0, 4, 0);
    standardLayout->setSpacing(4);
    SmallThumb = new QLabel(standard);
    SmallThumb->setObjectName("SmallThumb");
    InitThumbImage(SmallThumb, QSize(96, 96));
    BigThumb = new QLabel(standard);
    BigThumb->setObjectName("BigThumb");
    InitThumbImage(BigThumb, QSize(200, 200));
    standardLayout->addWidget(SmallThumb, 0, Qt::AlignTop);
    standardLayout->addWidget(BigThumb, 0, Qt::AlignTop);
    standardLayout->addStretch(1);

    thumbsLayout->addWidget(CST);
    thumbsLayout->addWidget(standard, 1);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName("Splitter");
    Splitter->addWidget(LV);
    Splitter->addWidget(TV);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    Splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter);

    connect(ST, &QPushButton::clicked, this, &TPreviewFrm::STClick);
    // Key preview: Escape closes the window even while the plugin's window has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { FormKeyDown(Qt::Key_Escape); });
}

void TPreviewFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The thumbnails box starts at its own height; afterwards it keeps what the user dragged it
    // to, and a larger window goes to the viewer. Its own height is 237 pixels unless the
    // platform's fonts make the two box titles taller than that leaves room for: then it is what
    // shows the 200-pixel thumbnail whole, never a thumbnail cut at the bottom.
    if (thumbnailsSized_) return;
    thumbnailsSized_ = true;
    const int thumbnails = std::max(kThumbnailsHeight, TV->minimumSizeHint().height());
    TV->setMinimumHeight(thumbnails);
    const int total = Splitter->height() - Splitter->handleWidth();
    if (total > thumbnails) Splitter->setSizes({total - thumbnails, thumbnails});
}

void TPreviewFrm::MakeViewerParent() {
    // The host lies over the label and shows it through until the plugin's window covers it.
    viewerHost_ = new QWidget(LV);
    viewerHost_->setObjectName("ViewerHost");
    viewerHost_->installEventFilter(this);
    static_cast<QGridLayout*>(LV->layout())->addWidget(viewerHost_, 0, 0);
    viewerHost_->raise();
}

void TPreviewFrm::AbandonViewerParent() {
    QWidget* old = viewerHost_;
    listWindow_ = nullptr;
    old->removeEventFilter(this);
    // Hidden first, so that leaving the window sends nothing to the widgets inside it.
    old->hide();
    old->setParent(nullptr);
    MakeViewerParent();
    if (isVisible()) viewerHost_->show();
}

void TPreviewFrm::AttachListWindow(void* handle) {
    // The handle is compared with the host's children before it is used as a widget, so a
    // value that is no widget of ours is never dereferenced.
    QWidget* window = nullptr;
    for (QObject* child : viewerHost_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && static_cast<void*>(widget) == handle) window = widget;
    }
    listWindow_ = window;
    if (!window) return;
    FitListWindow();
    window->show();
    window->setFocus();
}

void TPreviewFrm::DetachListWindow() {
    listWindow_ = nullptr;
}

void TPreviewFrm::FitListWindow() {
    if (listWindow_ && listWindow_->parentWidget() == viewerHost_)
        listWindow_->setGeometry(viewerHost_->rect());
}

bool TPreviewFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewerHost_ && event->type() == QEvent::Resize) FitListWindow();
    return QDialog::eventFilter(watched, event);
}

void TPreviewFrm::FormCloseQuery() {
    Q_EMIT closeQueried();
}

void TPreviewFrm::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) close();
}

void TPreviewFrm::STClick() {
    Q_EMIT customThumbnailRequested();
}

void TPreviewFrm::done(int result) {
    FormCloseQuery();
    QDialog::done(result);
}

void TPreviewFrm::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    event->accept();
    QDialog::closeEvent(event);
}

void TPreviewFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        FormKeyDown(Qt::Key_Escape);
        return;
    }
    QDialog::keyPressEvent(event);
}
