// SPDX-License-Identifier: MIT
// TFrm's group commands (New group, Delete Group) and its answers to what the group page asks
// (Borrow, the extension pick-up, Set it!). The group page runs the handlers of its own
// controls (group_pages.cpp); each handler here changes the editing state, hands the work to
// the unit that owns it and applies the state.
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/settings_pages.h"
#include "app/text_bridge.h"
#include "app/tfrm.h"
#include "config/groups.h"
#include "config/store_history.h"
#include "editing/file_field_browse.h"
#include "editing/group_edit_rules.h"
#include "qt_adapters/dialogs.h"
#include "support/paths.h"

#include <QAction>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

void TFrm::NBClick() {
    // The open group is written first, so nothing typed into it is lost: dropping its unwritten
    // edits would lose data the user never chose to discard.
    if (CurrentView() == View::Group && !SaveOption()) return;
    // The page no longer holds the group that was open; the new group is written where `Ext`
    // names it.
    state_.Remember({});
    state_.pageGroup.clear();
    state_.view = View::NewGroup;
    state_.groupEditable = true;
    Apply(Pages::Enter);
    // Only the extension, the Borrow choice and the grid are cleared: the general settings and
    // patterns on the page become the new group's starting values.
    EditExt->ResetEdExt();
    EditExt->FillBrw(LV->Names(), LV->LongestText());
    EditExt->FocusExtensions();
}

void TFrm::NewGroupConfirmed() {
    StoreNewGroup();
}

bool TFrm::StoreNewGroup() {
    GroupData group;
    std::optional<GroupList> listed;
    if (!SaveOption(&group, &listed)) return false;
    const QScopeGuard resume([this] { LV->setUpdatesEnabled(true); });
    LV->setUpdatesEnabled(false);
    ShowStoredGroups(std::move(listed));
    EditExt->FillBrw(LV->Names(), LV->LongestText());
    const QString name = Ui(codec_, group.Ext);
    QModelIndex stored;
    if (const QModelIndex entry = LV->FirstStartingWith(name); entry.isValid()) {
        LV->Select(entry);
        if (GroupListView::Text(entry).compare(name, Qt::CaseInsensitive) == 0) stored = entry;
    }
    // The page stays on the stored group: while the selected entry is that group, further edits
    // of the page are written when another group is opened, as for any opened group. Any other
    // selected entry holds a different section, so the page must never be written over it.
    state_.Remember(stored);
    state_.pageGroup = stored.isValid() ? Bytes(codec_, GroupListView::Text(stored)) : std::string();
    state_.view = View::Group;
    Apply(Pages::Stay);
    return true;
}

void TFrm::BorrowSettings(const QString& name) {
    FillData(Bytes(codec_, name));
}

void TFrm::DEClick() {
    // The group deleted is the one the list highlights, in every view.
    // Kept as the entry it is while the question is open.
    const QPersistentModelIndex item(LV->Selected());
    if (!item.isValid()) return;
    const QString name = GroupListView::Text(item);
    const auto answer = ShowMessage(this, tr("Really wish to DELETE Group %1?").arg(name),
                                    Dialogs::Buttons::YesNo, Dialogs::Icon::Question, tr("Confirm"));
    if (answer != Dialogs::Answer::Yes) return;
    CommitEditors();
    const QPersistentModelIndex open(CurrentView() == View::Group ? state_.Remembered() : QModelIndex());
    // When the page holds another group than the one deleted (a new group being made, or an open
    // group the highlight has left), the page, its edits and the new-group mode stay as they are:
    // opening the neighbour would store the new group unasked, or drop the open group's edits.
    const bool keepPage = InNewGroupMode() || (CurrentView() == View::Group && item != open);
    const std::string listed = Bytes(codec_, name);
    const std::string section = item == open && !PageGroup().empty()
                                    ? PageGroup()
                                    : SpelledSectionName(WorkingCopy(), listed).value_or(listed);
    const bool listInStep = listStamp_ && *listStamp_ == StampOf(WorkingCopy());
    std::optional<StoreStep> deleted;
    if (!RecordedStore({StoreSubject::Pages::Group, section, {}}, [&](std::optional<StoreStep>& made) {
            const bool stored = DelSection(WorkingCopy(), section, &made, &sections_);
            deleted = made;
            return stored;
        })) {
        ShowMessage(
            this,
            FrmSaid(QT_TRANSLATE_NOOP("TFrm",
                                      "Group %1 was not deleted:\nthe working copy %2 could not be written."),
                    {name.toStdString(), WorkingCopy()}),
            Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return;
    }
    // The entry is taken out below. The list then still shows the file's groups when it did
    // before and the section's lines listed that entry alone (the bytes told are whole lines).
    if (listInStep && deleted) {
        const GroupList before = ListGroups(deleted->before);
        if (before.size() == 1 && before[0].Name == listed && ListGroups(deleted->after).empty())
            listStamp_ = StampOf(WorkingCopy());
    }
    ShowModified();
    if (keepPage) {
        LV->Remove(item);
        if (open.isValid()) {
            LV->Select(open);
        } else {
            LV->clearSelection();
        }
        return;
    }
    state_.pageGroup.clear();
    QPersistentModelIndex neighbour(LV->Entry(item.row() - 1));
    if (!neighbour.isValid()) neighbour = LV->Entry(item.row() + 1);
    LV->Remove(item);
    state_.Remember({});
    if (neighbour.isValid()) {
        LV->Select(neighbour);
        LVClick();
    } else {
        EditExt->ResetEdExt();
        EGSClick(EGS);
    }
}

bool TFrm::ExtensionPickAllowed(const QString& extension) {
    // An extension with a group of its own replaces the page with that group: the open group
    // is stored first, as a list click stores it, so nothing typed into it is dropped. A store
    // that fails keeps the page as it is.
    return !(state_.view == View::Group && !state_.pageGroup.empty() &&
             ::FillData(WorkingCopy(), Bytes(codec_, extension), CollectGroup(), &sections_).Loaded &&
             !SaveOption());
}

void TFrm::ExtensionPicked(const QString& extension) {
    if (!FillData(Bytes(codec_, extension)).Loaded) return;
    state_.view = View::Group;
    Apply(Pages::Stay);
    // The picked group's entry must be found, or the pages would hold it under the open one.
    GroupFilter->clear();
    if (const QModelIndex group = LV->Find(ExtFieldDisplayText(extension, codec_)); group.isValid())
        LV->Select(group);
    LVClick();
}
