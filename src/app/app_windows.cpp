#include "app/app_windows.h"

#include "app/tfrm.h"
#include "editing/taforms.h"
#include "editing/taxctl.h"
#include "editing/tform1.h"
#include "harness/tcustomthumb.h"
#include "harness/tpreviewfrm.h"

AppWindows::AppWindows() = default;
AppWindows::AppWindows(AppWindows&&) noexcept = default;

// The windows held before go first, dialogs before the main window: the dialogs are its
// children, so destroying the main window first would leave their owners dangling.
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
    return windows;
}
