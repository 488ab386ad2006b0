// SPDX-License-Identifier: MIT
// Show changes and Restore backup: what Save would write against the document on disk, and a
// backup copy brought back into the working copy as an edit. Neither writes the document;
// only Save does, with its usual backup.
#include "app/changes_view.h"
#include "app/document_file.h"
#include "app/settings_pages.h"
#include "app/text_bridge.h"
#include "app/tfrm.h"
#include "config/opening.h"
#include "config/store_history.h"
#include "file_io/file_io.h"

#include <QFileInfo>

namespace {

// A file as bytes for a comparison: a document that does not exist yet reads as empty.
std::optional<std::string> ReadForChanges(QWidget* parent, const std::string& path, bool missingIsEmpty) {
    FileRead read = ReadWholeFile(path);
    if (read.status == FileRead::Status::Ok) return std::move(read.bytes);
    if (read.status == FileRead::Status::Missing && missingIsEmpty) return std::string();
    ShowMessage(parent, FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Cannot read %1:\n%2"), {path, read.error}),
                Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return std::nullopt;
}

} // namespace

bool TFrm::StoreForChanges() {
    if (const std::string& failure = document_->WorkingCopyFailure(); !failure.empty()) {
        ShowMessage(this,
                    FrmSaid(QT_TRANSLATE_NOOP("TFrm", "There is no working copy of %1:\n%2"),
                            {DocumentPath(), failure}),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return false;
    }
    // The group open on the pages is written as Save writes it; a new group not yet confirmed
    // is not, as it is no part of the document until Set it!.
    if (state_.view == View::Group && !SaveOption()) return false;
    return WrittenGen();
}

void TFrm::ShowChangesClick() {
    if (saving_ || !StoreForChanges()) return;
    ChangesShownAndSaved();
}

bool TFrm::ChangesShownAndSaved() {
    const std::optional<std::string> document = ReadForChanges(this, DocumentPath(), true);
    if (!document) return false;
    const std::optional<std::string> working = ReadForChanges(this, WorkingCopy(), false);
    if (!working) return false;
    const QString title = tr("Changes to %1").arg(PathText(DocumentPath()));
    return ShowChangesDialog(this, *document, *working, title, tr("Save")) && SaveDocument();
}

void TFrm::RestoreBackupClick() {
    if (saving_) return;
    const BackupCopies backups = ListBackups(DocumentPath());
    if (!backups.error.isEmpty()) {
        ShowMessage(this, backups.error, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
        return;
    }
    BackupChooser chooser(this, backups.copies);
    if (Dialogs::Instance().Exec(&chooser) != QDialog::Accepted) return;
    const std::string chosen = chooser.Chosen();
    if (chosen.empty() || !StoreForChanges()) return;
    const std::optional<std::string> backup = ReadForChanges(this, chosen, false);
    if (!backup) return;
    const std::optional<std::string> working = ReadForChanges(this, WorkingCopy(), false);
    if (!working) return;
    const QString title = tr("Restore %1").arg(QFileInfo(PathText(chosen)).fileName());
    if (!ShowChangesDialog(this, *working, *backup, title, tr("Restore"))) return;
    std::string error;
    // A restore is a store of the working copy like the others: Undo takes it back.
    if (!RecordedStore({StoreSubject::Pages::Common, {}, {}},
                       [&] { return document_->ReplaceWorkingCopy(*backup, &error); })) {
        ShowMessage(
            this,
            FrmSaid(QT_TRANSLATE_NOOP("TFrm", "The backup could not be written to the working copy %1:\n%2"),
                    {WorkingCopy(), error}),
            Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return;
    }
    // The pages show the restored content as a load shows a document; the document path, its
    // caption and the recent documents stay.
    codec_ = TextCodec::For(*backup);
    ShowCommonView();
    listStamp_ = StampOf(WorkingCopy());
    OpenedDocument opened = ::ReadDocument(WorkingCopy(), CollectCommon());
    ShowCommon(opened.Common);
    EditThumb->MCTTChange();
    KeepCommonShown();
    ShowGroups(std::move(opened.Groups));
    ShowModified();
    SetStatus(FrmSaid(QT_TRANSLATE_NOOP("TFrm", "%1 restored; Save writes it to the document"), {chosen}));
}
