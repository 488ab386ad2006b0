// SPDX-License-Identifier: MIT
// The windows of a run: the description pop-up, the ActiveX selector and the format line
// dialog, then the main window, which is given them, makes them its children and loads the
// document. All live until the run ends. The plugin's preview and custom thumbnail windows
// belong to the plugin host, the child process that runs the plugin.
#pragma once

#include "app/startup_paths.h"

#include <memory>

class TFrm;
class TForm1;
class TAxCtl;
class TAFForm;
class DocumentPrefetch;

struct AppWindows {
    AppWindows();
    ~AppWindows();
    AppWindows(AppWindows&&) noexcept;
    AppWindows& operator=(AppWindows&&) noexcept;
    // Destroys the windows, dialogs before the main window.
    void Reset();

    // Destroyed in reverse order of creation: the dialogs before the main window.
    std::unique_ptr<TFrm> Frm;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TAxCtl> AxCtl;
    std::unique_ptr<TAFForm> AFForm;
};

// Creates the windows in order. `prefetch` works out the list of the document the start opens
// (TFrm::DocumentPathAtStart); without one, one is started here.
AppWindows CreateAppWindows(const StartupPaths& paths);
AppWindows CreateAppWindows(const StartupPaths& paths, std::unique_ptr<DocumentPrefetch> prefetch);
