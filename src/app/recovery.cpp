// SPDX-License-Identifier: MIT
#include "app/recovery.h"

#include "app/text_bridge.h"
#include "file_io/file_io.h"
#include "platform/private_folder.h"
#include "qt_adapters/dialogs.h"

#include <QCoreApplication>
#include <filesystem>

namespace {

// The context "Recovery" matches the one the strings below are marked with by QT_TRANSLATE_NOOP,
// so their translations are found.
QString Tr(const char* text) {
    return QCoreApplication::translate("Recovery", text);
}

} // namespace

DocumentFile::LoadResult StartDocument(QWidget* parent, DocumentFile& document, const std::string& path,
                                       const DocumentFile::WhileWritten& meanwhile,
                                       DocumentFile::Flushing flushing,
                                       const std::function<void()>& beforeAsking, DocumentReadAhead* ahead) {
    RemovePrivateTemporaries(std::filesystem::path(document.WorkingCopy()).parent_path().string());
    // A store whose flush a crash cut short is made whole again before the working copy is judged.
    FinishWriteBehind(document.WorkingCopy());
    // The leftover decides the path. Edits of this same path are offered back. Any other kind but
    // None is kept aside and reported. None goes straight to the load.
    const DocumentFile::Leftover leftover = document.FindLeftover(path);
    using Kind = DocumentFile::Leftover::Kind;
    // Runs only when a message box follows, and at most once.
    if (leftover.kind != Kind::None && beforeAsking) beforeAsking();
    if (leftover.kind == Kind::Edits) {
        QString text = Tr(QT_TRANSLATE_NOOP("Recovery", "filter_cfg ended without closing while editing %1."))
                           .arg(PathText(path)) +
                       '\n';
        if (leftover.documentChanged)
            text +=
                Tr(QT_TRANSLATE_NOOP("Recovery", "Warning: the file has changed on disk since then; saving "
                                                 "the recovered changes replaces what changed there.")) +
                '\n';
        text += Tr(QT_TRANSLATE_NOOP("Recovery",
                                     "Recover the unsaved changes? Yes recovers them, No discards them."));
        const Dialogs::Answer answer =
            ShowMessage(parent, text, Dialogs::Buttons::YesNo,
                        leftover.documentChanged ? Dialogs::Icon::Warning : Dialogs::Icon::Question,
                        Tr(QT_TRANSLATE_NOOP("Recovery", "Recover unsaved changes")));
        // Yes returns what Recover gives and skips the load below. No falls through to the
        // ordinary load.
        if (answer == Dialogs::Answer::Yes) return document.Recover(path);
    } else if (leftover.kind != Kind::None) {
        // A leftover that is neither OtherDocument nor Edits names no document, so the text speaks
        // of "another file".
        const QString whose =
            leftover.kind == Kind::OtherDocument
                ? Tr(QT_TRANSLATE_NOOP("Recovery", "filter_cfg ended without closing while editing %1."))
                      .arg(PathText(leftover.document))
                : Tr(QT_TRANSLATE_NOOP("Recovery",
                                       "filter_cfg ended without closing while editing another file."));
        std::string error;
        // An empty result means nothing was kept; `error` then carries the reason, and the message
        // shows the reason instead of a place.
        const std::string kept = document.KeepAside(leftover.document, &error);
        const QString where =
            kept.empty()
                ? Tr(QT_TRANSLATE_NOOP("Recovery",
                                       "Its unsaved changes could not be kept (%1) and are discarded."))
                      .arg(PathText(error))
                : Tr(QT_TRANSLATE_NOOP("Recovery", "Its unsaved changes are kept in %1."))
                      .arg(PathText(kept));
        // The user can only acknowledge; the load below goes ahead either way.
        ShowMessage(parent, whose + '\n' + where, Dialogs::Buttons::Ok, Dialogs::Icon::Warning,
                    Tr(QT_TRANSLATE_NOOP("Recovery", "Unsaved changes kept")));
    }
    // Reached in every case but a Yes to recovery.
    return document.Load(path, true, meanwhile, flushing, ahead);
}

void AdoptEarlierWorkingCopy(const std::string& earlierFolder, const std::string& workingCopy) {
    // The name is appended directly, so `earlierFolder` must end with a separator. Only the
    // object's WorkingCopy and RecordPath are used.
    const DocumentFile earlier(earlierFolder + "listfilter.ini");
    FinishWriteBehind(earlier.WorkingCopy());
    // Nothing is adopted unless the earlier working copy reads back whole.
    if (ReadWholeFile(earlier.WorkingCopy()).status != FileRead::Status::Ok) return;
    const DocumentFile current(workingCopy);
    // A working copy in its own place is judged on its own; the earlier one is left alone.
    if (ReadWholeFile(current.WorkingCopy()).status != FileRead::Status::Missing) return;
    // The record comes first, as a load writes them: a working copy is never there without it.
    const bool hasRecord = ReadWholeFile(earlier.RecordPath()).status == FileRead::Status::Ok;
    // A failed record copy returns before the working copy is touched, so nothing has been copied.
    if (hasRecord && !CopyFileAtomic(earlier.RecordPath(), current.RecordPath(), FileKind::Record).ok) return;
    // If the working copy cannot be copied, the record just copied is removed again, and the
    // earlier pair stays as it was.
    if (!CopyFileAtomic(earlier.WorkingCopy(), current.WorkingCopy(), FileKind::WorkingCopy).ok) {
        RemoveFile(current.RecordPath());
        return;
    }
    // The earlier files go only after both copies have succeeded.
    RemoveFile(earlier.WorkingCopy());
    RemoveFile(earlier.RecordPath());
}
