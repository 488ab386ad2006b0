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

// The filter is marked for translation in the "BrowseField" context but kept untranslated here; it
// pairs each description with its patterns, separated by "|".
const char* const TAFForm::kAppFilter = QT_TRANSLATE_NOOP(
    "BrowseField",
    "Executables (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|All files (*.*)|*.*");

FileNameEdit::FileNameEdit(QWidget* parent) : ButtonLineEdit(Kind::Ellipsis, parent) {
    edit()->setFrame(true);
    // The button only reports the request and opens no dialog, so the owner of the field chooses
    // what to show.
    connect(button(), &QToolButton::clicked, this, &FileNameEdit::browseRequested);
}

// The shown text is turned into the document's bytes through `codec` before the Application value
// rule reads it, with IsExistingFile as its file test.
std::string FileNameEdit::FileName(const TextCodec& codec) const {
    return ApplicationValue(codec.FromUi(edit()->text()), &IsExistingFile);
}

// The path is quoted when it holds a blank and then decoded through the same codec that FileName
// encodes with.
void FileNameEdit::SetFileName(const std::string& path, const TextCodec& codec) {
    edit()->setText(codec.ToUi(QuotedWhenBlank(path)));
}

TAFForm::TAFForm(QWidget* parent)
    : QDialog(parent, DialogFrameFlags(true) | Qt::MSWindowsFixedSizeDialogHint), FT(new FlatLineEdit(this)),
      App(new FileNameEdit(this)), Params(new FlatLineEdit(this)), Desc(new FlatLineEdit(this)),
      SDV(new QCheckBox(tr("Set as default for viewer"), this)),
      SDT(new QCheckBox(tr("Set as default for thumbnail"), this)), OKButton(new QPushButton(tr("OK"), this)),
      CancelButton(new QPushButton(tr("Cancel"), this)) {
    setObjectName(QStringLiteral("AFForm"));
    setWindowTitle(tr("Edit formatline"));
    FT->setObjectName(QStringLiteral("FT"));
    App->setObjectName(QStringLiteral("App"));
    Params->setObjectName(QStringLiteral("Params"));
    Desc->setObjectName(QStringLiteral("Desc"));
    SDV->setObjectName(QStringLiteral("SDV"));
    SDT->setObjectName(QStringLiteral("SDT"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // As the default button, OK accepts the dialog when Enter is pressed in a field.
    OKButton->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(tr("Format Type:"), FT);
    form->addRow(tr("Application"), App);
    // The label names the field's box; the text field inside it carries the same name.
    App->edit()->setAccessibleName(tr("Application"));
    form->addRow(tr("Parameters"), Params);
    form->addRow(tr("Description"), Desc);
    // An empty label places the check boxes in the field column, below the fields.
    form->addRow(QString(), SDV);
    form->addRow(QString(), SDT);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch takes the spare height of the fixed size, keeping the buttons at the bottom.
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(533, 275);

    // The buttons only close the dialog; the caller reads the fields when the result is accepted.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
