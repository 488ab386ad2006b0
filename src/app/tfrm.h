// SPDX-License-Identifier: MIT
// The main window: the group list, the common, thumbnail and group pages, the tool bar and
// menus, and the document lifecycle. TFrm coordinates: each handler is a few lines that call
// the unit owning the concern (group page binding, common page binding, document, settings).
//
// The pages run their own controls' handlers: the group page asks the window through
// GroupPageHost; the common and thumbnail pages signal what the user asked or ask through
// ThumbnailPage::Requests (settings_pages.h); the plugin test is an object of its own
// (plugin_test.h), made and connected by SetupHarness() (tfrm_harness.cpp) before the first load,
// which draws the thumbnail page's example. The window's state (view, open group, remembered
// entry, last chosen file) is one EditingState; a handler changes it and calls Apply, which sets
// the tool buttons, the tabs and the enabled controls together. The dialog windows are given at
// construction. Where a load must run a handler (ExtChange on a new text of `Ext`), the window
// calls it itself or leaves the control's signal unblocked.
#pragma once

#include "app/editing_state.h"
#include "app/group_pages.h"
#include "app/startup_paths.h"
#include "config/common_data.h"
#include "config/groups.h"
#include "editing/file_field_browse.h"
#include "file_io/file_stamp.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/text_codec.h"

#include <QIcon>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
class FormatGrid;
class CommonPage;
class CommonAdvancedPage;
class ThumbnailPage;
class GroupPage;
class GroupAdvancedPage;
class TForm1;
class TAxCtl;
class TAFForm;
class DocumentPrefetch;
struct GroupListTexts;
class GroupFilterField;
class GroupListView;
class PluginTest;
class ThumbnailRequests;
class DocumentFile;
class StoreHistory;
class FindingsPanel;
struct Finding;
struct GroupData;
struct StoreSubject;

// A message of the main window in the user's language, with the byte strings `args` (paths and
// the system's reasons, as the system gave them) in place of %1, %2, ... byte for byte.
QString FrmSaid(const char* text, std::initializer_list<std::string_view> args);

class TFrm : public QMainWindow, private GroupPageHost {
    Q_OBJECT
public:
    // The dialog windows of the run (see app_windows.h); the window makes them its children.
    struct DialogWindows {
        TForm1* Form1 = nullptr;
        TAxCtl* AxCtl = nullptr;
        TAFForm* AFForm = nullptr;
    };
    // Runs the creation sequence: paths, first document load, plugin module path, then the
    // handlers that serve the dialogs. `prefetch`, when given, has been working out the list of
    // the document the start opens (DocumentPathAtStart) since before the window was built.
    TFrm(const StartupPaths& paths, const DialogWindows& dialogs,
         std::unique_ptr<DocumentPrefetch> prefetch = nullptr, QWidget* parent = nullptr);
    // The document a start with `paths` opens.
    static std::string DocumentPathAtStart(const StartupPaths& paths);
    ~TFrm() override;

    TForm1* const Form1;
    TAxCtl* const AxCtl;
    TAFForm* const AFForm;

    // ---- Paths and run-long values ----
    const StartupPaths& Paths() const { return paths_; }
    // The working copy's path; it waits for a load's flush behind it (DocumentFile::WorkingCopy),
    // so that nothing is stored before the record that claims the working copy.
    const std::string& WorkingCopy() const;
    // The same path for a read alone: the file is in place once a load returns, and a read need
    // not wait for its flush.
    const std::string& WorkingCopyToRead() const { return paths_.workingCopy; }
    std::string DocumentPath() const;
    bool BackupPending() const;
    // The plugin test: the plugin host, the module and host paths, the last test's mode.
    PluginTest& Plugin() const { return *pluginTest_; }
    // The last chosen file of every file dialog (the open dialog component `OD`), and the one
    // door that changes it.
    const QString& LastChosenFile() const override { return state_.LastChosenFile(); }
    void RememberChosenFile(const QString& file) override { state_.ChoseFile(file); }

    // ---- Operations other units call ----
    void LoadDocument();
    // Open with `path` chosen (a later start of the program asks for it): the stores and the
    // question about unsaved changes that Open asks first (Cancel keeps the open document),
    // then the load that Open runs.
    void OpenPath(const std::string& path);
    // Makes the list show `groups` (the entries it held before are replaced). `prepared`, when
    // given, was made from these very groups in the document's decoding.
    void ShowGroups(GroupList groups, GroupListTexts* prepared = nullptr);
    void ReadGen();
    bool WriteGen();
    // WriteGen, and when it fails a message naming the working copy: the caller stops.
    bool WrittenGen();
    // The icon of a group entry: the icon of the file name "*." + its first extension.
    QIcon GetIcn(const QString& name) const;
    // The group page's controls as data, and back (signals of `Ext` stay live on the way in).
    GroupData CollectGroup() const;
    void ShowGroup(const GroupData& data);
    CommonSettings CollectCommon() const;
    void ShowCommon(const CommonSettings& settings);
    // The decoding of the open document's bytes, chosen when it is loaded.
    const TextCodec& Codec() const override { return codec_; }
    // The remembered group: the list entry of the group opened from the list, or invalid.
    QModelIndex RememberedGroup() const { return state_.Remembered(); }

    // Every store that writes the working copy runs `store` through here: when it succeeds and
    // changes the file, Undo can take it back (tfrm_history.cpp). `subject` says what it touches.
    bool RecordedStore(StoreSubject subject, const std::function<bool()>& store);
    // The same for a store that may tell the bytes it changed, so they are not compared.
    bool RecordedStore(StoreSubject subject, const StoreHistory::TellingStore& store);

    // ---- Editing state ----
    using View = EditingState::View;
    View CurrentView() const { return state_.view; }
    bool InNewGroupMode() const { return state_.InNewGroupMode(); }
    // The section the group pages hold, as spelled in the file; empty while they hold none.
    const std::string& PageGroup() const { return state_.pageGroup; }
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
    QAction* ShowChanges = nullptr;   // File menu: the difference view (tfrm_changes.cpp)
    QAction* RestoreBackup = nullptr; // File menu: a backup back into the working copy
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;

    GroupListView* LV = nullptr;
    GroupFilterField* GroupFilter = nullptr; // narrows LV; Ctrl+F (FindGroup) focuses it
    QAction* FindGroup = nullptr;
    QMenu* LVMenu = nullptr;
    QAction* TEX = nullptr;
    QAction* DEX = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* PC = nullptr;
    QStatusBar* SB = nullptr;
    QTimer* Timer1 = nullptr;
    // The pages' own controls are theirs (settings_pages.h, group_pages.h); tests and other
    // windows find them by objectName.

public:
    // The close query's answer: true lets the window close.
    bool FormCloseQuery();
    void FormClose();
    // Closes without the close query and deletes the working copy (the screenshot run).
    void DiscardAndClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    // ---- Document lifecycle (tfrm.cpp) ----
    void OBClick();
    void Openconfiguration1Click();
    void SClClickEx();
    void SaveAsClick();
    void SClClick();
    void CancClick();
    void ExitBClick();
    // ---- Show changes and Restore backup (tfrm_changes.cpp) ----
    void ShowChangesClick();
    // The difference view between the document on disk and the working copy, stored already;
    // true when the user chose Save there and the save succeeded.
    bool ChangesShownAndSaved();
    void RestoreBackupClick();
    // ---- Navigation and views ----
    void LVClick();
    void EGSClick(QToolButton* sender);
    void Timer1Timer();
    void LVMenuPopup();
    void FormKeyDown(int key);
    // ---- Group commands (tfrm_editing.cpp); the group page runs its own controls ----
    void NBClick();
    void DEClick();

private:
    // ---- What the group page asks (tfrm_editing.cpp) ----
    void BorrowSettings(const QString& name) override;
    bool ExtensionPickAllowed(const QString& extension) override;
    void ExtensionPicked(const QString& extension) override;
    void NewGroupConfirmed() override;

    // How Apply treats the pages: a view entered (or a group opened) brings its first page
    // forward and sets the group pages' editability from the state; Stay keeps the page shown.
    enum class Pages { Enter, Stay };
    // Sets the tool buttons, the tabs and the enabled controls from the editing state.
    void Apply(Pages pages);

    // The one door of every group store: commits open editors, then writes the group pages
    // into the section named by `Ext` when they hold a group. False, after a message naming the
    // working copy, when the store could not be written: the caller stops what it was doing.
    // `stored`, when given, receives the group collected from the pages; `listed`, the entries
    // the store added to the group list when it knows them (::SaveResult::Listed).
    bool SaveOption(GroupData* stored = nullptr, std::optional<GroupList>* listed = nullptr);
    // Loads group `name` onto the group pages; the group shown, and whether its section had lines.
    FillResult FillData(const std::string& name);
    void ReadExts();
    // The list as ReadExts would make it after a store that added `listed` to the file; read
    // from the file when the entries cannot simply be put in.
    void ShowStoredGroups(std::optional<GroupList> listed);
    // The stamp of the working copy whose groups the list shows, unset when unknown. A store
    // that starts from it and tells what it lists keeps the list in step without a read; any
    // other write leaves the list behind the file, as a group switch does, until it is read.
    std::optional<FileStamp> listStamp_;
    // Where the working copy's sections begin: the group stores, loads and deletes find their
    // section through it.
    SectionIndex sections_;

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
    // Stores a new group from the pages and lists it (Set it!); false when nothing was stored.
    bool StoreNewGroup();

    // Stores the open group and the common settings as Save stores them, so the working copy
    // holds what Save would write; false, after a message, when a store failed.
    bool StoreForChanges();

    // Makes the plugin test and connects it, the common pages and the thumbnail page to the
    // window (tfrm_harness.cpp).
    void SetupHarness();
    void ShutdownHarness();

    // The pages, named as their tabs' widgets.
    CommonPage* Gen = nullptr;
    CommonAdvancedPage* AdvCommon = nullptr;
    ThumbnailPage* EditThumb = nullptr;
    GroupPage* EditExt = nullptr;
    GroupAdvancedPage* AdvExt = nullptr;
    PluginTest* pluginTest_ = nullptr;
    // The thumbnail page's requests, answered from the working copy and the plugin test.
    ThumbnailRequests* thumbnailRequests_ = nullptr;

    StartupPaths paths_;
    std::unique_ptr<DocumentFile> document_;
    // The start's read ahead, for the first load; its thread ends with the window.
    std::unique_ptr<DocumentPrefetch> prefetch_;
    // Belongs to the document: every text of it that the window converts goes through this.
    TextCodec codec_;
    EditingState state_;
    bool closed_ = false;
    // Set while a save runs: nothing may start another one from inside it.
    bool saving_ = false;
    // The document's stamp when the window last looked at it on being activated: a change
    // another program made there is told once, not at every activation.
    FileStamp noticed_;
    void NoticeOutsideChange();

    // ---- Modified marker, recent documents, Help menu, placement (tfrm_window.cpp) ----
public:
    QMenu* OpenRecent1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* AboutQt1 = nullptr;

private:
    void BuildWindowMenus();
    void FillRecentMenu();
    // Opens `path` through Open's own path; a document that no longer exists is said to have
    // gone and leaves the list.
    void OpenRecent(const std::string& path);
    // Puts `path` first in "Open Recent" when it names a file.
    void RememberDocument(const std::string& path);
    // The caption's marker: shown exactly while the working copy differs from the document.
    void ShowModified();
    // At close: the document into "Open Recent", the placement into the settings file.
    void SaveWindow();

    // ---- Undo and Redo over the stores of the working copy (tfrm_history.cpp) ----
    void BuildEditMenu();
    // Takes back the newest store (`back`) or makes the last one taken back again, after the
    // pages' own edits are stored; then shows what that store touched.
    void StepHistory(bool back);
    void ShowStepped(const StoreSubject& subject, bool back);
    void ShowHistoryState();
    // What the pages showed when they were last loaded or stored, so a step knows whether they
    // hold edits of their own to store first.
    void KeepGroupShown();
    void KeepCommonShown();
    std::unique_ptr<StoreHistory> history_;
    std::optional<GroupData> groupShown_;
    std::string groupShownSection_;
    std::optional<CommonSettings> commonShown_;
    // ---- The configuration check and its panel (tfrm_check.cpp) ----
public:
    QMenu* Tools1 = nullptr;
    QAction* CheckConfiguration = nullptr; // F7
    FindingsPanel* CheckPanel = nullptr;   // docked at the bottom, shown by the check

private:
    void BuildCheck();
    // Checks the working copy as it is (reading only) and shows the findings.
    void CheckClick();
    // Opens the finding's group as a click on its list entry does, and selects its format line.
    void OpenFinding(const Finding& finding);
    // Findings of another document are no guide to this one: the panel empties and closes.
    void ForgetFindings();
    bool checking_ = false;
};
