// SPDX-License-Identifier: MIT
// The plugin test of the editor: the plugin host client of the run, the module and host paths
// the plugin runs with, and what each test hands to the host's preview (the test mode of the
// last test, whether the custom thumbnail box is offered, and its size). It serves the grid's
// test item (`TestFmt` in `FSpopup`), the group test (`TEX`), the plugin's example on the
// thumbnail page and the choice of a module.
//
// Every plugin call goes to the plugin host process (plugin_host_client.h); the preview and the
// custom thumbnail windows, with the plugin's viewer window, are shown there. What a test needs
// of the editor (the focused format line, the group's extensions, the store of the open group,
// the last chosen file) it asks through Window; it never reaches the main window.
#pragma once

#include "qt_adapters/text_codec.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

class PluginHostClient;
class QLabel;
class QWidget;
class FormatGrid;

class PluginTest : public QObject {
    Q_OBJECT
public:
    // What a plugin test shows: the group as the plugin chooses (`TEX`) or the focused format
    // line forced (`TestFmt`). The values are the test modes the preview and the host carry.
    enum class TestMode { Group = 0, FormatLine = 100 };

    // What a test asks of the editor.
    struct Window {
        // Owns the dialogs, the host's preview and the plugin's windows.
        QWidget* owner = nullptr;
        // The group page's format lines with the focused row and the test item.
        FormatGrid* grid = nullptr;
        // The group page's extensions (`Ext`) as bytes of the document.
        std::function<std::string()> groupExtensions;
        // The decoding of the open document.
        std::function<TextCodec()> codec;
        // Stores the open group into the working copy; false when it could not be written.
        std::function<bool()> storeGroup;
        // The last file chosen in any file dialog, and its change.
        std::function<QString()> chosenFile;
        std::function<void(const QString&)> setChosenFile;
    };

    // `programFolder` completes a module chosen by a bare name; `workingCopy` is the
    // configuration the plugin reads.
    PluginTest(Window window, std::string programFolder, std::string workingCopy, QObject* parent);
    ~PluginTest() override;

    // ---- Paths ----
    // The plugin module in use (expanded, absolute). A new one takes effect at the next load.
    const std::string& ModulePath() const { return modulePath_; }
    void SetModulePath(const std::string& path) { modulePath_ = path; }
    // The host path as typed (may hold %VAR% references); the plugin finds it, expanded and
    // ending in a delimiter, in LSCFGTCC.
    const std::string& HostPath() const { return hostPath_; }
    void SetHostPath(const std::string& path);
    // The host field was left with `typed`: false when it names the path in use (compared
    // without regard to case), which stays as it was; otherwise it becomes the host path.
    bool EnterHostPath(const std::string& typed);

    // ---- What the last test and the host left ----
    TestMode LastTestMode() const { return lastMode_; }
    // The custom thumbnail box is offered while the loaded module draws thumbnails.
    bool CustomBoxEnabled() const { return customBox_; }
    // The custom size the user last set in a preview; it outlives the host.
    QSize CustomSize() const { return customSize_; }
    PluginHostClient& Host() const { return *host_; }

    // Shown in the status bar while a plugin call runs: what runs, and the way to stop it.
    QWidget* MakeRunningIndicator(QWidget* parent);

public Q_SLOTS:
    // The grid's menu is about to show: its test item follows the focused row and the plugin.
    void FSpopupPopup();
    void TestFmtClick(PluginTest::TestMode mode);
    // A module was chosen (`path` as the module field names it): it becomes the module in use
    // and is loaded again at once.
    void OnPluginModuleChosen(const std::string& path);
    // False, once said in the status bar, while a plugin call runs.
    bool Idle();
    // The plugin's thumbnail of the last chosen file into `image`, its name into `fileLabel`.
    void GenerateExample(QLabel* fileLabel, QLabel* image);
    // Ends the host for good (the editor closes).
    void Shutdown();

Q_SIGNALS:
    void statusText(const QString& text);

private:
    bool LoadModule(bool reload);
    int FocusedLineNumber() const;
    int SelectorFor(TestMode mode) const;

    Window window_;
    std::string programFolder_;
    std::string workingCopy_;
    PluginHostClient* host_;
    std::string modulePath_;
    std::string hostPath_;
    TestMode lastMode_ = TestMode::Group;
    bool customBox_ = true;
    QSize customSize_{200, 200};
};
