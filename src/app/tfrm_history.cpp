// SPDX-License-Identifier: MIT
// Undo and Redo of the main window over the stores of the working copy: a group switch that
// wrote a changed group, Set it!, Delete Group, a common or thumbnail setting written. Every
// store runs through RecordedStore, which keeps what it changed (config/store_history.h). A step
// first stores the pages' own edits, as a group switch does, so nothing typed is lost; it writes
// the working copy through the working copy's writer, then shows what the store touched, read
// again from the file. Text editing inside a field keeps the field's own undo: a focused field
// takes Ctrl+Z and Ctrl+Shift+Z before the window's actions see them.
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/settings_pages.h"
#include "app/text_bridge.h"
#include "app/tfrm.h"
#include "config/common_settings.h"
#include "config/store_history.h"
#include "support/text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TFrm::BuildEditMenu() {
    // The Edit menu follows the File menu.
    Edit1 = new QMenu(tr("&Edit"), this);
    Edit1->setObjectName("Edit1");
    const QList<QAction*> menus = menuBar()->actions();
    const qsizetype file = menus.indexOf(File1->menuAction());
    menuBar()->insertMenu(menus.value(file + 1), Edit1);
    Undo = Edit1->addAction(tr("&Undo"));
    Undo->setObjectName("Undo");
    Undo->setShortcut(QKeySequence("Ctrl+Z"));
    Redo = Edit1->addAction(tr("&Redo"));
    Redo->setObjectName("Redo");
    Redo->setShortcut(QKeySequence("Ctrl+Shift+Z"));
    for (QAction* action : {Undo, Redo}) {
        // Window shortcuts, which a focused text field overrides with its own undo.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(Undo, &QAction::triggered, this, [this] { StepHistory(true); });
    connect(Redo, &QAction::triggered, this, [this] { StepHistory(false); });
    ShowHistoryState();
}

bool TFrm::RecordedStore(StoreSubject subject, const std::function<bool()>& store) {
    return RecordedStore(std::move(subject), [&store](std::optional<StoreStep>&) { return store(); });
}

bool TFrm::RecordedStore(StoreSubject subject, const StoreHistory::TellingStore& store) {
    const bool stored = history_->Record(WorkingCopy(), std::move(subject), store);
    ShowHistoryState();
    return stored;
}

void TFrm::ShowHistoryState() {
    if (!Undo) return;
    Undo->setEnabled(history_->CanUndo());
    Redo->setEnabled(history_->CanRedo());
}

void TFrm::KeepGroupShown() {
    groupShown_ = CollectGroup();
    groupShownSection_ = state_.pageGroup;
}

void TFrm::KeepCommonShown() {
    commonShown_ = CollectCommon();
}

void TFrm::StepHistory(bool back) {
    if (closed_ || saving_) return;
    CommitEditors();
    // The pages' own edits are stored first, so the step never drops them; a store that fails
    // stops the step, as it stops a group switch. Pages that show what was last loaded or stored
    // are not stored again: such a store could only rewrite the section in its stored form and
    // become a step of its own that every Undo would take back first.
    if (commonShown_ != CollectCommon() && !WrittenGen()) return;
    const bool groupEdited =
        state_.view == View::Group && !state_.pageGroup.empty() &&
        !(groupShown_ && groupShownSection_ == state_.pageGroup && *groupShown_ == CollectGroup());
    if (InNewGroupMode() ? !StoreNewGroup() : groupEdited && !SaveOption()) return;

    // From here the pages hold nothing that a store could write over the stepped file.
    const std::string openGroup = state_.view == View::Group ? state_.pageGroup : std::string();
    const View view = state_.view;
    state_.pageGroup.clear();
    state_.Remember({});
    StoreSubject subject;
    const StoreHistory::Outcome outcome =
        back ? history_->Undo(WorkingCopy(), &subject) : history_->Redo(WorkingCopy(), &subject);
    switch (outcome) {
    case StoreHistory::Outcome::Done:
        ShowStepped(subject, back);
        break;
    case StoreHistory::Outcome::Nothing:
    case StoreHistory::Outcome::WriteFailed:
    case StoreHistory::Outcome::Changed:
        if (outcome == StoreHistory::Outcome::WriteFailed)
            ShowMessage(
                this,
                FrmSaid(back ? QT_TRANSLATE_NOOP("TFrm", "Cannot undo:\nthe working copy %1 could not be "
                                                         "written.")
                             : QT_TRANSLATE_NOOP("TFrm", "Cannot redo:\nthe working copy %1 could not be "
                                                         "written."),
                        {WorkingCopy()}),
                Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        if (outcome == StoreHistory::Outcome::Changed)
            ShowMessage(
                this,
                FrmSaid(QT_TRANSLATE_NOOP("TFrm", "The working copy %1 was changed outside this window: "
                                                  "the earlier stores can no longer be undone."),
                        {WorkingCopy()}),
                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        // The file is as it was: the window shows again what it showed.
        ShowStepped({view == View::Thumbnails ? StoreSubject::Pages::Thumbnails
                     : openGroup.empty()      ? StoreSubject::Pages::Common
                                              : StoreSubject::Pages::Group,
                     openGroup, openGroup},
                    back);
        break;
    }
    ShowModified();
    ShowHistoryState();
}

void TFrm::ShowStepped(const StoreSubject& subject, bool back) {
    // Everything shown is read again from the working copy, as after a load: the common pages
    // and the list, then the group the store touched, or the view of its settings. The common
    // pages are read without the load's write of the Antialiasing key, which would change the
    // bytes the step has just put back.
    ShowCommon(::ReadCommon(WorkingCopy(), CollectCommon()));
    EditThumb->MCTTChange();
    KeepCommonShown();
    ReadExts();
    EditExt->FillBrw(LV->Names(), LV->LongestText());
    if (subject.pages == StoreSubject::Pages::Group) {
        for (const std::string* name : {back ? &subject.groupBefore : &subject.groupAfter,
                                        back ? &subject.groupAfter : &subject.groupBefore}) {
            if (name->empty()) continue;
            const QModelIndex entry = LV->Find(Ui(codec_, UpperText(*name)));
            if (!entry.isValid()) continue;
            // Opened as a click on its entry opens it; the pages hold no group, so nothing is stored.
            state_.view = View::Common;
            LV->Select(entry);
            LVClick();
            return;
        }
    }
    EditExt->ResetEdExt();
    LV->clearSelection();
    state_.view = subject.pages == StoreSubject::Pages::Thumbnails ? View::Thumbnails : View::Common;
    Apply(Pages::Enter);
}
