// SPDX-License-Identifier: MIT
// The main window's editing state: the view shown, the group the group pages hold, the list
// entry that group was opened from, and the last chosen file of the window's file dialogs.
// The window changes it in its handlers and then applies it in one step (TFrm::Apply), which
// sets the tool buttons, the tabs and the enabled controls together; no decision of the window
// reads a control to learn what the state is.
#pragma once

#include <QPersistentModelIndex>
#include <QString>
#include <string>

class EditingState {
public:
    // The view shown; the new-group mode lies on top of the group view.
    enum class View { Common, Thumbnails, Group, NewGroup };

    View view = View::Common;
    // The section the group pages hold, as spelled in the file; empty while they hold none.
    // Only pages that hold a group (or a new one) are ever written into the working copy.
    std::string pageGroup;
    // The open group's pages may be edited: false for the common converters group, whose
    // general settings are not the user's to change (its format lines stay editable).
    bool groupEditable = true;

    bool InNewGroupMode() const { return view == View::NewGroup; }
    bool OnGroupPages() const { return view == View::Group || view == View::NewGroup; }

    // The list entry of the group opened from the list, or invalid. An entry that leaves the
    // list becomes invalid while the state still knows a group was remembered, so the window
    // can tell "none opened" from "the opened one is gone".
    QModelIndex Remembered() const { return remembered_; }
    bool RememberedWasSet() const { return rememberedSet_; }
    void Remember(const QModelIndex& entry) {
        remembered_ = QPersistentModelIndex(entry);
        rememberedSet_ = entry.isValid();
    }

    // The file the last file dialog of the window gave (empty after a cancelled one); the next
    // dialog starts in its folder.
    const QString& LastChosenFile() const { return lastChosenFile_; }
    void ChoseFile(const QString& file) { lastChosenFile_ = file; }

private:
    QPersistentModelIndex remembered_;
    bool rememberedSet_ = false;
    QString lastChosenFile_;
};
