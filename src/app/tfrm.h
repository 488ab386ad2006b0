// SPDX-License-Identifier: MIT
// The main window: the group list, the common, thumbnail and group pages, the tool bar and
// menus, and the document lifecycle. TFrm coordinates: each handler is a few lines that call
// the unit owning the concern (group page binding, common page binding, document, settings).
//
// Handlers of the grid, the group commands and the plugin test live in tfrm_editing.cpp and
// tfrm_harness.cpp. Their signals are connected there, by SetupEditing() and SetupHarness(),
// which FinishSetup() runs once all windows of the run exist, that is after the first document
// load: a handler that the first load runs (MCTTChange) must work before its setup. Where a load must run one
// of them (ExtChange on a new text of `Ext`, AAClick when the loaded state of `AA` differs, MCTTChange after
// the common settings are read), the window calls it itself or leaves the control's signal unblocked; so
// connect AA by `clicked` (user action), not by `toggled`.
#pragma once

#include "app/startup_paths.h"
#include "config/common_data.h"
#include "config/groups.h"
#include "editing/file_field_browse.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/text_codec.h"

#include <QIcon>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class TFormatGrid;
class CommonPage;
class CommonAdvancedPage;
class ThumbnailPage;
class GroupPage;
class GroupAdvancedPage;
class TForm1;
class TAxCtl;
class TAFForm;
class TPreviewFrm;
class TCustomThumb;
class GroupListView;
class DocumentFile;
struct GroupData;

class TFrm : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation sequence: paths, first document load, plugin module path.
    explicit TFrm(const StartupPaths& paths, QWidget* parent = nullptr);
    ~TFrm() override;

    // Connects the handlers of tfrm_editing.cpp and tfrm_harness.cpp; the dialogs exist by then.
    void FinishSetup();

    // The dialog windows of the run, created after the main window (see app_windows.h).
    TForm1* Form1 = nullptr;
    TAxCtl* AxCtl = nullptr;
    TAFForm* AFForm = nullptr;
    TPreviewFrm* PreviewFrm = nullptr;
    TCustomThumb* CustomThumb = nullptr;

    // ---- Paths and run-long values ----
    const StartupPaths& Paths() const { return paths_; }
    const std::string& WorkingCopy() const { return paths_.workingCopy; }
    std::string DocumentPath() const;
    bool BackupPending() const;
    // The plugin module path in use (expanded, absolute); the harness may replace it.
    std::string PluginModulePath;
    // The host path as typed (may hold %VAR% references).
    std::string HostPath;
    // The last chosen file of every file dialog (the open dialog component `OD`).
    QString LastChosenFile;

    // ---- Operations other units call ----
    void LoadDocument();
    // Open with `path` chosen (a later start of the program asks for it): the stores and the
    // question about unsaved changes that Open asks first (Cancel keeps the open document),
    // then the load that Open runs.
    void OpenPath(const std::string& path);
    // The one door of every group store: commits open editors, then writes the group pages
    // into the section named by `Ext` when they hold a group. False, after a message naming the
    // working copy, when the store could not be written: the caller stops what it was doing.
    bool SaveOption();
    // Loads group `name` onto the group page; false when its section has no lines.
    bool FillData(const QString& name);
    void ReadExts();
    // Makes the list show `groups` (the entries it held before are replaced).
    void ShowGroups(GroupList groups);
    void ResetEdExt();
    void FillBrw();
    void ReadGen();
    bool WriteGen();
    // The icon of a group entry: the icon of the file name "*." + its first extension.
    QIcon GetIcn(const QString& name) const;
    // The group page's controls as data, and back (signals of `Ext` stay live on the way in).
    GroupData CollectGroup() const;
    void ShowGroup(const GroupData& data);
    CommonSettings CollectCommon() const;
    void ShowCommon(const CommonSettings& settings);
    // The decoding of the open document's bytes, chosen when it is loaded.
    const TextCodec& Codec() const { return codec_; }
    // The remembered group: the list entry of the group opened from the list, or invalid.
    QModelIndex RememberedGroup() const;
    void SetRememberedGroup(const QModelIndex& entry);

    // ---- Editing state ----
    // The view shown; the new-group mode lies on top of the group view.
    enum class View { Common, Thumbnails, Group, NewGroup };
    View CurrentView() const { return view_; }
    bool InNewGroupMode() const { return view_ == View::NewGroup; }
    // The font button a font dialog is for: `VF` (viewer) or `VFT` (thumbnails).
    enum class FontButton { Viewer, Thumbnail };
    // What a plugin test shows: the group as the plugin chooses (`TEX`) or the focused format
    // line forced (`TestFmt`). The values are the test modes the preview and the plugin host
    // carry.
    enum class TestMode { Group = 0, FormatLine = 100 };
    // The section the group pages hold, as spelled in the file; empty while they hold none.
    const std::string& PageGroup() const { return pageGroup_; }
    // Ends any open cell editor of the window, keeping its text as Enter would.
    void CommitEditors();
    void SetStatus(const QString& text);

    // ---- Controls (objectName = member name) ----
    QToolBar* ToolBar1 = nullptr;
    QToolButton* OB = nullptr;
    QToolButton* SaveCfg = nullptr;
    QToolButton* ExitB = nullptr;
    QToolButton* EGS = nullptr;
    QToolButton* ETS = nullptr;
    QToolButton* NB = nullptr;
    QToolButton* DE = nullptr;
    QMenu* SaveMenu = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* SaveandClose1 = nullptr;
    QAction* DiscardandExit1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Openconfiguration1 = nullptr;
    QAction* SaveConfiguration1 = nullptr;
    QAction* SaveConfigurationAs1 = nullptr;
    QAction* Exit1 = nullptr;

    GroupListView* LV = nullptr;
    QMenu* LVMenu = nullptr;
    QAction* TEX = nullptr;
    QAction* DEX = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* PC = nullptr;
    QStatusBar* SB = nullptr;
    QTimer* Timer1 = nullptr;
    // The pages' own controls are theirs (settings_pages.h, group_pages.h); tests and other
    // windows find them by objectName.

public Q_SLOTS:
    // ---- Document lifecycle (tfrm.cpp) ----
    void OBClick();
    void Openconfiguration1Click();
    void SClClickEx();
    void SaveAsClick();
    void SClClick();
    void CancClick();
    void ExitBClick();
    // ---- Navigation and views ----
    void LVClick();
    void EGSClick(QToolButton* sender);
    void Timer1Timer();
    void LVMenuPopup();
    void FormKeyDown(int key);
    // ---- Paths and common pages ----
    void TCPExit();
    void TCPBeforeDialog();
    void ZTPExit();
    void CFGTClick();
    void CFLClick();
    void VFClick(FontButton which);

    // ---- Editing handlers (tfrm_editing.cpp) ----
    void NBClick();
    void SEClick();
    void ExtChange();
    void ExtsChange();
    void DEClick();
    void PUBEClick();
    void PUBClick();
    void ZTPBeforeDialog(BrowseField which);
    // The grid's own handlers (FSDblClick, DefToggleClick, FSKeyDown, the placeholder and
    // description menus) live with the grid and its commands in src/editing.

    // ---- Plugin test handlers (tfrm_harness.cpp) ----
    void FSpopupPopup();
    void TestFmtClick(TestMode mode);
    void MCTTChange();
    void AAClick();
    void DCFChange();
    void MRChange();
    void RegenButtonClick();
    void OnPluginModuleChosen();
    void OnThumbFileChosen();

public:
    // The close query's answer: true lets the window close.
    bool FormCloseQuery();
    void FormClose();
    // Closes without the close query and deletes the working copy (the screenshot run).
    void DiscardAndClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildUi();
    void BuildMenus();
    void ConnectOwnSignals();
    void ShowCommonView();
    bool SaveDocument();
    // Stores the open group and the common settings, then, when the working copy differs from
    // the document, asks (titled `caption`) whether to save it: false when the user cancels or
    // a store or the save fails, and the caller must stop.
    bool ChangesKept(const QString& caption);
    // The request of Open and Save As: INI filter, the document's name, the last folder.
    Dialogs::FileRequest DocumentFileRequest(const QString& title) const;
    bool OpenDocument(const std::string& path, bool firstLoad);
    void SetGroupEditable(bool editable);
    void SetView(View view);
    // Stores a new group from the pages and lists it (Set it!); false when nothing was stored.
    bool StoreNewGroup();

    void SetupEditing();
    void SetupHarness();
    // True when a thumbnail key that its control stores at once was written; otherwise reports
    // it and shows the stored value in the control again.
    bool ThumbnailKeyStored(bool written);
    void ShutdownHarness();

    // The pages, named as their tabs' widgets.
    CommonPage* Gen = nullptr;
    CommonAdvancedPage* AdvCommon = nullptr;
    ThumbnailPage* EditThumb = nullptr;
    GroupPage* EditExt = nullptr;
    GroupAdvancedPage* AdvExt = nullptr;

    StartupPaths paths_;
    std::unique_ptr<DocumentFile> document_;
    // Belongs to the document: every text of it that the window converts goes through this.
    TextCodec codec_;
    QPersistentModelIndex remembered_;
    bool rememberedSet_ = false; // a group was remembered; its entry may have left the list
    View view_ = View::Common;
    std::string pageGroup_;
    bool closed_ = false;
    // Set while a save runs: nothing may start another one from inside it.
    bool saving_ = false;
};
