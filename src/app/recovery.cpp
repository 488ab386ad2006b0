// SPDX-License-Identifier: MIT
#include "app/recovery.h"

#include "app/text_bridge.h"
#include "file_io/file_io.h"
#include "platform/private_folder.h"
#include "qt_adapters/dialogs.h"

#include <filesystem>

DocumentFile::LoadResult StartDocument(QWidget* parent, DocumentFile& document, const std::string& path) {
    RemovePrivateTemporaries(std::filesystem::path(document.WorkingCopy()).parent_path().string());
    const DocumentFile::Leftover leftover = document.FindLeftover(path);
    using Kind = DocumentFile::Leftover::Kind;
    if (leftover.kind == Kind::Edits) {
        QString text = "filter_cfg ended without closing while editing " + PathText(path) + ".\n";
        if (leftover.documentChanged)
            text += "Warning: the file has changed on disk since then; saving the recovered changes "
                    "replaces what changed there.\n";
        text += "Recover the unsaved changes? Yes recovers them, No discards them.";
        const Dialogs::Answer answer =
            ShowMessage(parent, text, Dialogs::Buttons::YesNo,
                        leftover.documentChanged ? Dialogs::Icon::Warning : Dialogs::Icon::Question,
                        "Recover unsaved changes");
        if (answer == Dialogs::Answer::Yes) return document.Recover(path);
    } else if (leftover.kind != Kind::None) {
        const QString whose = leftover.kind == Kind::OtherDocument
                                  ? "while editing " + PathText(leftover.document) + "."
                                  : "while editing another file.";
        std::string error;
        const std::string kept = document.KeepAside(leftover.document, &error);
        const QString where = kept.empty() ? "Its unsaved changes could not be kept (" + PathText(error) +
                                                 ") and are discarded."
                                           : "Its unsaved changes are kept in " + PathText(kept) + ".";
        ShowMessage(parent, "filter_cfg ended without closing " + whose + "\n" + where, Dialogs::Buttons::Ok,
                    Dialogs::Icon::Warning, "Unsaved changes kept");
    }
    return document.Load(path, true);
}

void AdoptEarlierWorkingCopy(const std::string& earlierFolder, const std::string& workingCopy) {
    const DocumentFile earlier(earlierFolder + "listfilter.ini");
    if (ReadWholeFile(earlier.WorkingCopy()).status != FileRead::Status::Ok) return;
    const DocumentFile current(workingCopy);
    // A working copy in its own place is judged on its own; the earlier one is left alone.
    if (ReadWholeFile(current.WorkingCopy()).status != FileRead::Status::Missing) return;
    constexpr WritePolicy kPrivateFlushed{Flush::ToDisk, Links::Replace, 0600};
    // The record comes first, as a load writes them: a working copy is never there without it.
    const bool hasRecord = ReadWholeFile(earlier.RecordPath()).status == FileRead::Status::Ok;
    if (hasRecord && !CopyFileAtomic(earlier.RecordPath(), current.RecordPath(), kPrivateFlushed).ok) return;
    if (!CopyFileAtomic(earlier.WorkingCopy(), current.WorkingCopy(), kPrivateFlushed).ok) {
        RemoveFile(current.RecordPath());
        return;
    }
    RemoveFile(earlier.WorkingCopy());
    RemoveFile(earlier.RecordPath());
}
