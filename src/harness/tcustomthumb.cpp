// SPDX-License-Identifier: MIT
#include "harness/tcustomthumb.h"

#include "harness/thumb_image.h"
#include "qt_adapters/dialog_frame.h"

#include <QGridLayout>
#include <QLabel>

TCustomThumb::TCustomThumb(QWidget* parent) : QDialog(parent) {
    // A dialog frame: no minimise or maximise button for a window the editor waits on.
    UseDialogFrame(this);
    setObjectName("CustomThumb");
    setWindowTitle(tr("Custom Thumbnail size Preview"));
    resize(727, 571);

    CustThumb = new QLabel(this);
    CustThumb->setObjectName("CustThumb");
    InitThumbImage(CustThumb, QSize(200, 200), true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(CustThumb, 0, 0, Qt::AlignCenter);
}
