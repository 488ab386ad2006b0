// SPDX-License-Identifier: MIT
#include "app/app_windows.h"

#include "app/document_prefetch.h"
#include "app/tfrm.h"
#include "app/window_state.h"
#include "editing/activex_selector.h"
#include "editing/description_popup.h"
#include "editing/format_line_dialog.h"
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
    return *this;
}

AppWindows::~AppWindows() {
    Reset();
}

void AppWindows::Reset() {
    AFForm.reset();
    AxCtl.reset();
    Form1.reset();
    Frm.reset();
}

AppWindows CreateAppWindows(const StartupPaths& paths) {
    // The document's list is worked out on a second thread while the windows are built.
    return CreateAppWindows(paths, std::make_unique<DocumentPrefetch>(TFrm::DocumentPathAtStart(paths)));
}

AppWindows CreateAppWindows(const StartupPaths& paths, std::unique_ptr<DocumentPrefetch> prefetch) {
    AppWindows windows;
    // The dialogs first, so the main window has them from its construction on; it makes them
    // its children.
    windows.Form1 = std::make_unique<TForm1>();
    windows.AxCtl = std::make_unique<TAxCtl>();
    windows.AFForm = std::make_unique<TAFForm>();
    windows.Frm = std::make_unique<TFrm>(
        paths, TFrm::DialogWindows{windows.Form1.get(), windows.AxCtl.get(), windows.AFForm.get()},
        std::move(prefetch));
    // The main window opens where the last run left it, else centred on its screen; the format line dialog
    // and the ActiveX selector open centred on the screen that holds the main window, not on the main window.
    if (!RestoreWindowState(windows.Frm.get(), windows.Frm->Splitter1, paths.settingsFile))
        CenterOnScreenWhenShown(windows.Frm.get(), nullptr, true);
    CenterOnScreenWhenShown(windows.AFForm.get(), windows.Frm.get());
    CenterOnScreenWhenShown(windows.AxCtl.get(), windows.Frm.get());
    return windows;
}
