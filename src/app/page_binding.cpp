// SPDX-License-Identifier: MIT
// The group and common pages as data: each page collects its controls into the config structs
// and shows the structs in its controls. Loading blocks the controls' signals, so a load never
// looks like an edit; the handlers that must follow a load (the extension field's change
// handler, the check boxes that enable spin boxes) run explicitly.
#include "app/tfrm.h"

#include "app/group_pages.h"
#include "app/settings_pages.h"

GroupData TFrm::CollectGroup() const {
    GroupData group;
    EditExt->Collect(group, codec_);
    AdvExt->Collect(group);
    return group;
}

void TFrm::ShowGroup(const GroupData& group) {
    AdvExt->Show(group);
    // Last: a new text of `Ext` runs its change handler.
    EditExt->Show(group, codec_);
}

CommonSettings TFrm::CollectCommon() const {
    CommonSettings s;
    Gen->Collect(s, codec_);
    AdvCommon->Collect(s, codec_);
    EditThumb->Collect(s, codec_);
    return s;
}

void TFrm::ShowCommon(const CommonSettings& s) {
    Gen->Show(s, codec_);
    AdvCommon->Show(s, codec_);
    EditThumb->Show(s, codec_);
}
