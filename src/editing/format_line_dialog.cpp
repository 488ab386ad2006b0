// SPDX-License-Identifier: MIT
#include "editing/format_line_dialog.h"

#include "editing/application_value.h"
#include "qt_adapters/dialog_frame.h"
#include "qt_adapters/text_codec.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const char* const TAFForm::kAppFilter =
    "Executables (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|All files (*.*)|*.*";

FileNameEdit::FileNameEdit(QWidget* parent) : ButtonLineEdit(Kind::Ellipsis, parent) {
    edit()->setFrame(true);
    connect(button(), &QToolButton::clicked, this, &FileNameEdit::browseRequested);
}

std::string FileNameEdit::FileName(const TextCodec& codec) const {
    return ApplicationValue(codec.FromUi(edit()->text()), &IsExistingFile);
}

void FileNameEdit::SetFileName(const std::string& path, const TextCodec& codec) {
    edit()->setText(codec.ToUi(QuotedWhenBlank(path)));
}

TAFForm::TAFForm(QWidget* parent)
    : QDialog(parent, DialogFrameFlags(true) | Qt::MSWindowsFixedSizeDialogHint), FT(new FlatLineEdit(this)),
      App(new FileNameEdit(this)), Params(new FlatLineEdit(this)), Desc(new FlatLineEdit(this)),
      SDV(new QCheckBox(QStringLiteral("Set as default for viewer"), this)),
      SDT(new QCheckBox(QStringLiteral("Set as default for thumbnail"), this)),
      OKButton(new QPushButton(QStringLiteral("OK"), this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("AFForm"));
    setWindowTitle(QStringLiteral("Edit formatline"));
    FT->setObjectName(QStringLiteral("FT"));
    App->setObjectName(QStringLiteral("App"));
    Params->setObjectName(QStringLiteral("Params"));
    Desc->setObjectName(QStringLiteral("Desc"));
    SDV->setObjectName(QStringLiteral("SDV"));
    SDT->setObjectName(QStringLiteral("SDT"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Format Type:"), FT);
    form->addRow(QStringLiteral("Application"), App);
    form->addRow(QStringLiteral("Parameters"), Params);
    form->addRow(QStringLiteral("Description"), Desc);
    form->addRow(QString(), SDV);
    form->addRow(QString(), SDT);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(533, 275);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
