// SPDX-License-Identifier: MIT
#include "app/app_windows.h"

#include "app/tfrm.h"
#include "editing/activex_selector.h"
#include "editing/description_popup.h"
#include "editing/format_line_dialog.h"
#include "harness/tcustomthumb.h"
#include "harness/tpreviewfrm.h"
#include "qt_adapters/window_placement.h"

AppWindows::AppWindows() = default;
AppWindows::AppWindows(AppWindows&&) noexcept = default;

// The windows held before are destroyed dialogs first, as the destructor does: they are
// children of the main window, which would delete them a second time.
AppWindows& AppWindows::operator=(AppWindows&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    Frm = std::move(other.Frm);
    Form1 = std::move(other.Form1);
    AxCtl = std::move(other.AxCtl);
    AFForm = std::move(other.AFForm);
    PreviewFrm = std::move(other.PreviewFrm);
    CustomThumb = std::move(other.CustomThumb);
    return *this;
}

AppWindows::~AppWindows() {
    Reset();
}

void AppWindows::Reset() {
    CustomThumb.reset();
    PreviewFrm.reset();
    AFForm.reset();
    AxCtl.reset();
    Form1.reset();
    Frm.reset();
}

AppWindows CreateAppWindows(const StartupPaths& paths) {
    AppWindows windows;
    windows.Frm = std::make_unique<TFrm>(paths);
    windows.Form1 = std::make_unique<TForm1>(windows.Frm.get());
    windows.AxCtl = std::make_unique<TAxCtl>(windows.Frm.get());
    windows.AFForm = std::make_unique<TAFForm>(windows.Frm.get());
    windows.PreviewFrm = std::make_unique<TPreviewFrm>(windows.Frm.get());
    windows.CustomThumb = std::make_unique<TCustomThumb>(windows.Frm.get());
    windows.Frm->Form1 = windows.Form1.get();
    windows.Frm->AxCtl = windows.AxCtl.get();
    windows.Frm->AFForm = windows.AFForm.get();
    windows.Frm->PreviewFrm = windows.PreviewFrm.get();
    windows.Frm->CustomThumb = windows.CustomThumb.get();
    windows.Frm->FinishSetup();
    // The main window opens centred on its screen; the format line dialog and the ActiveX
    // selector open centred on the screen that holds the main window, not on the main window.
    CenterOnScreenWhenShown(windows.Frm.get(), nullptr, true);
    CenterOnScreenWhenShown(windows.AFForm.get(), windows.Frm.get());
    CenterOnScreenWhenShown(windows.AxCtl.get(), windows.Frm.get());
    return windows;
}
