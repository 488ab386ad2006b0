// SPDX-License-Identifier: MIT
#include "editing/format_line_commands.h"

#include "editing/activex_selector.h"
#include "editing/application_value.h"
#include "editing/description_popup.h"
#include "editing/file_field_browse.h"
#include "editing/format_grid.h"
#include "editing/format_line_dialog.h"
#include "editing/placeholder_menu.h"
#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/text_codec.h"
#include "support/paths.h"
#include "support/text.h"

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace {
// QT_TRANSLATE_NOOP only marks the text for translation; tr translates it where it is used. The
// pipe-separated form is converted by DialogFilter.
const char* const kExecutableFilter = QT_TRANSLATE_NOOP(
    "FormatLineCommands",
    "Executables (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|All Files (*.*)|*.*");
}

// The object is parented to the grid, so it lives as long as the grid does.
FormatLineCommands::FormatLineCommands(FormatGrid* grid, TForm1* form1, TAxCtl* axCtl, TAFForm* afForm,
                                       std::function<void(const QString&)> fileChosen, QWidget* owner)
    : QObject(grid), Mnu(CreatePlaceholderMenu(grid)), grid_(grid), form1_(form1), axCtl_(axCtl),
      afForm_(afForm), fileChosen_(std::move(fileChosen)), owner_(owner) {
    // After a choice in the dialog's Application field, fileChosen_ gets the file name as the
    // field gives it back through the document's codec.
    BrowseApplication = [this] {
        if (auto chosen = BrowseFileField(afForm_->App->edit(), BrowseField::Application, QString(),
                                          QString(), TAFForm::kAppFilter))
            fileChosen_(Codec().ToUi(afForm_->App->FileName(Codec())));
    };
    connect(grid_, &FormatGrid::appButtonClicked, this, &FormatLineCommands::AppButtonClick);
    connect(grid_, &FormatGrid::paramsButtonClicked, this, &FormatLineCommands::ParamsButtonClick);
    connect(grid_, &FormatGrid::descPopupRequested, this, &FormatLineCommands::DescPopup);
    connect(grid_, &FormatGrid::rowDoubleClicked, this, &FormatLineCommands::FSDblClick);
    // Each hide of the description popup writes the memo back into the focused row.
    connect(form1_, &TForm1::closed, this, &FormatLineCommands::DescValidate);
    connect(afForm_->App, &FileNameEdit::browseRequested, this, &FormatLineCommands::AppBeforeDialog);
    connect(Mnu, &QMenu::triggered, this,
            [this](QAction* item) { Resolutionres1Click(item->data().toString()); });
}

const TextCodec& FormatLineCommands::Codec() const {
    return grid_->Model()->Codec();
}

QString FormatLineCommands::SelectAxControl(QWidget* opener) {
    const int row = grid_->FocusedRow();
    // The cell holds document bytes: they become text through the document's codec.
    const std::string& stored = grid_->Model()->Cell(row, FormatLineModel::App);
    return axCtl_->SelectAxControl(Codec().ToUi(stored), opener);
}

void FormatLineCommands::AppButtonClick() {
    const int row = grid_->FocusedRow();
    if (row < 0) return;
    FormatLineModel* model = grid_->Model();
    // The comparison ignores case; an ActiveX row picks a control instead of a file.
    if (LowerText(model->Cell(row, FormatLineModel::CType)) == "activex") {
        const QString id = SelectAxControl(grid_);
        if (id.isEmpty()) return;
        grid_->LeaveEditMode();
        // The identifier joins the document's text, so it takes the document's encoding.
        model->SetCell(row, FormatLineModel::App,
                       model->Cell(row, FormatLineModel::App) + Codec().FromUi(id));
        return;
    }
    std::string proposed = model->Cell(row, FormatLineModel::App);
    // A value holding "%" is not proposed, so the dialog gets an empty name and whatever folder
    // PathOfFile gives for empty text.
    if (proposed.find('%') != std::string::npos) proposed.clear();
    Dialogs::FileRequest request;
    request.title = tr("Use Executable");
    request.folder = Codec().ToUi(PathOfFile(proposed));
    request.fileName = Codec().ToUi(proposed);
    request.filter = QString::fromStdString(DialogFilter(tr(kExecutableFilter).toStdString()));
    request.defaultSuffix = QStringLiteral("exe");
    const QString chosen = Dialogs::Instance().OpenFile(owner_ ? owner_ : grid_->window(), request);
    // fileChosen_ is told the result even when it is empty, which means the dialog was cancelled.
    fileChosen_(chosen);
    // The edit ends after the dialog, so a cancel leaves the cell with the committed editor text,
    // while a choice then overwrites it.
    grid_->LeaveEditMode();
    if (!chosen.isEmpty()) model->SetCell(row, FormatLineModel::App, Codec().FromUi(chosen));
}

void FormatLineCommands::ParamsButtonClick() {
    // The menu opens two pixels right of and below the pointer.
    Mnu->popup(QCursor::pos() + QPoint(2, 2));
}

void FormatLineCommands::Resolutionres1Click(const QString& caption) {
    const auto token = PlaceholderToken(Codec().FromUi(caption));
    // A caption that gives no placeholder token inserts nothing.
    if (!token) return;
    QLineEdit* editor = grid_->ActiveEditor();
    const std::string& stored = grid_->Model()->Cell(grid_->FocusedRow(), FormatLineModel::Params);
    const PlaceholderInsertion insertion =
        InsertPlaceholder(stored, *token, editor ? editor->text() : QString());
    // The insertion is worked out even without an editor, but only an open editor shows its
    // result.
    if (!editor) return;
    if (insertion.insert) editor->setText(insertion.editorText);
    editor->deselect();
    // The caret goes to the end with nothing selected, whether or not the text changed.
    editor->setCursorPosition(static_cast<int>(editor->text().size()));
}

void FormatLineCommands::DescPopup() {
    const int row = grid_->FocusedRow();
    if (row < 0) return;
    form1_->Memo1->setPlainText(Codec().ToUi(grid_->Model()->Cell(row, FormatLineModel::Desc)));
    const QRect cell = grid_->visualRect(grid_->Model()->index(row, FormatLineModel::Desc));
    // The popup's top-left corner is placed at the Description cell's bottom-left corner, mapped
    // to screen coordinates.
    form1_->move(grid_->viewport()->mapToGlobal(cell.bottomLeft()));
    form1_->show();
    form1_->Memo1->setFocus();
}

void FormatLineCommands::DescValidate() {
    const int row = grid_->FocusedRow();
    // With no focused row, the memo's text is not stored anywhere.
    if (row < 0) return;
    const QString text = form1_->Memo1->toPlainText();
    grid_->Model()->SetCell(row, FormatLineModel::Desc, Codec().FromUi(text));
    // An open cell editor shows the new description, so ending the edit does not undo it.
    if (QLineEdit* editor = grid_->ActiveEditor();
        editor && grid_->currentIndex().column() == FormatLineModel::Desc)
        editor->setText(Codec().ToUi(grid_->Model()->Cell(row, FormatLineModel::Desc)));
}

void FormatLineCommands::FSDblClick() {
    const int row = grid_->FocusedRow();
    if (row < 0) return;
    // Any open edit is committed first, so the dialog shows the stored values.
    grid_->LeaveEditMode();
    FormatLineModel* model = grid_->Model();
    afForm_->FT->setText(Codec().ToUi(model->Cell(row, FormatLineModel::CType)));
    afForm_->Desc->setText(Codec().ToUi(model->Cell(row, FormatLineModel::Desc)));
    afForm_->App->edit()->setText(Codec().ToUi(model->Cell(row, FormatLineModel::App)));
    afForm_->Params->setText(Codec().ToUi(model->Cell(row, FormatLineModel::Params)));
    afForm_->SDV->setChecked(FormatLineModel::IsChecked(model->Cell(row, FormatLineModel::Def)));
    afForm_->SDT->setChecked(FormatLineModel::IsChecked(model->Cell(row, FormatLineModel::DefThumb)));
    // A dialog that is not accepted leaves the row unchanged.
    if (Dialogs::Instance().Exec(afForm_) != QDialog::Accepted) return;
    // The flags are this row's alone: the dialog does not apply the one-default rule.
    model->SetCell(row, FormatLineModel::Def, afForm_->SDV->isChecked() ? "True" : "False");
    model->SetCell(row, FormatLineModel::DefThumb, afForm_->SDT->isChecked() ? "True" : "False");
    // The format type is stored upper-cased.
    model->SetCell(row, FormatLineModel::CType, UpperText(Codec().FromUi(afForm_->FT->text())));
    model->SetCell(row, FormatLineModel::App, afForm_->App->FileName(Codec()));
    model->SetCell(row, FormatLineModel::Params, Codec().FromUi(afForm_->Params->text()));
    model->SetCell(row, FormatLineModel::Desc, Codec().FromUi(afForm_->Desc->text()));
}

void FormatLineCommands::AppBeforeDialog() {
    // This is the same ActiveX test as AppButtonClick, applied to the dialog's format-type text.
    if (LowerText(Codec().FromUi(afForm_->FT->text())) == "activex") {
        const QString id = SelectAxControl(afForm_);
        if (!id.isEmpty())
            afForm_->App->SetFileName(afForm_->App->FileName(Codec()) + Codec().FromUi(id), Codec());
        return;
    }
    // Other format types browse for a file, if a browse step is set.
    if (BrowseApplication) BrowseApplication();
}
