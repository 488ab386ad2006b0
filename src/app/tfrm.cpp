// SPDX-License-Identifier: MIT
#include "app/tfrm.h"

#include "app/changes_view.h"
#include "app/document_file.h"
#include "app/document_hints.h"
#include "app/document_prefetch.h"
#include "app/font_convert.h"
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/plugin_test.h"
#include "app/recovery.h"
#include "app/settings_pages.h"
#include "app/text_bridge.h"
#include "app/tool_settings.h"
#include "config/common_settings.h"
#include "config/groups.h"
#include "config/opening.h"
#include "config/store_history.h"
#include "editing/activex_selector.h"
#include "editing/description_popup.h"
#include "editing/format_grid.h"
#include "editing/format_line_dialog.h"
#include "file_io/file_io.h"
#include "platform/process_environment.h"
#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialog_path.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/file_icons.h"
#include "qt_adapters/path_completion.h"
#include "qt_adapters/translations.h"
#include "support/environment.h"
#include "support/paths.h"
#include "support/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

namespace {

const char* const kCaption = QT_TRANSLATE_NOOP("TFrm", "Tavolux Plugin Configurator 2.0");
const char* const kCommonConv = "COMMONCONV";
const char* const kIniFilter = QT_TRANSLATE_NOOP("TFrm", "Ini Files (*.ini)|*.ini|All Files (*.*)|*.*");

void SetEnv(const char* name, const std::string& value) {
    SetEnvironmentValue(name, value);
}

// Delete Group and "Delete this Group" are offered for the entry the list highlights, in every
// view, unless it is the common converters group.
bool DeletableSelected(const GroupListView* lv) {
    const QModelIndex selected = lv->Selected();
    return selected.isValid() && GroupListView::Text(selected) != kCommonConv;
}

// Makes `tabs` visible, `current` the active page and `hidden` invisible, in this order, so
// the tab bar never moves the active page on its own while tabs are hidden. A hidden tab is
// disabled in the tab bar too (its page stays enabled): the keys and the wheel that step
// through the tabs skip disabled tabs only, and must never bring up a page of another view.
void ShowPages(QTabWidget* pc, std::initializer_list<QWidget*> tabs, QWidget* current,
               std::initializer_list<QWidget*> hidden) {
    for (QWidget* page : tabs) {
        pc->setTabVisible(pc->indexOf(page), true);
        pc->tabBar()->setTabEnabled(pc->indexOf(page), true);
    }
    pc->setCurrentWidget(current);
    for (QWidget* page : hidden) {
        pc->setTabVisible(pc->indexOf(page), false);
        pc->tabBar()->setTabEnabled(pc->indexOf(page), false);
    }
    if (pc->currentWidget() != current) pc->setCurrentWidget(current);
}

// A document whose working copy could not be made when it was opened has nothing of its own
// on the pages: Save and Save As say so and write nothing, so its empty state never replaces a
// file. True when the save was refused.
bool RefusedWithoutWorkingCopy(QWidget* parent, const DocumentFile& document) {
    const std::string& failure = document.WorkingCopyFailure();
    if (failure.empty()) return false;
    ShowMessage(parent, FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Cannot save %1:\n%2"), {document.Path(), failure}),
                Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return true;
}

// What another program did to the document since this session loaded or saved it, asked
// about before a save replaces it: true when the save may go on over that state. A document
// removed meanwhile is told about and made anew; a changed one is overwritten only when the
// user says so, after looking at the differences if they wish.
bool OutsideChangeAccepted(QWidget* parent, const DocumentFile::DiskCheck& check, const std::string& path,
                           const std::string& workingCopy) {
    const QString caption = QCoreApplication::translate("TFrm", "Save configuration");
    if (check.kind == DocumentFile::DiskCheck::Kind::Removed) {
        ShowMessage(parent,
                    FrmSaid(QT_TRANSLATE_NOOP("TFrm", "%1 was deleted by another program since it was opened "
                                                      "or last saved.\nIt is saved as a new file."),
                            {path}),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Information, caption);
        return true;
    }
    const QStringList choices = {QCoreApplication::translate("TFrm", "Overwrite"),
                                 QCoreApplication::translate("TFrm", "Show differences"),
                                 QCoreApplication::translate("TFrm", "Cancel")};
    const QString question =
        FrmSaid(QT_TRANSLATE_NOOP("TFrm", "%1 was changed by another program since it was "
                                          "opened or last saved.\nOverwrite it with your "
                                          "version?"),
                {path});
    for (;;) {
        switch (Dialogs::Instance().Choose(parent, caption, question, choices, Dialogs::Icon::Warning)) {
        case 0:
            return true;
        case 1: {
            // The differences from the document on disk to what Save would write; the view
            // offers Overwrite too, and Close comes back to the question.
            const std::string mine = ReadWholeFile(workingCopy).bytes;
            const QString title = QCoreApplication::translate("TFrm", "Changes to %1").arg(PathText(path));
            if (ShowChangesDialog(parent, check.bytes, mine, title, choices[0])) return true;
            break;
        }
        default:
            return false;
        }
    }
}

} // namespace

QString FrmSaid(const char* text, std::initializer_list<std::string_view> args) {
    return PathText(TranslatedBytes("TFrm", text, args));
}

std::string TFrm::DocumentPathAtStart(const StartupPaths& paths) {
    if (!paths.documentArgument) return paths.programFolder + "listfilter.ini";
    // Made absolute on bytes, so a name that is not valid text opens the very file the command
    // line named. The folder part is resolved as the system resolves it rather than folded as
    // text: ".." after a link to a folder leaves the folder the link leads to, so the document
    // is the file the system opens for that path.
    const std::string& argument = *paths.documentArgument;
    const std::string absolute =
        !argument.empty() && argument.front() == '/' ? argument : paths.currentFolder + "/" + argument;
    return ResolveFolderPart(absolute).value_or(absolute);
}

TFrm::TFrm(const StartupPaths& paths, const DialogWindows& dialogs,
           std::unique_ptr<DocumentPrefetch> prefetch, QWidget* parent)
    : QMainWindow(parent), Form1(dialogs.Form1), AxCtl(dialogs.AxCtl), AFForm(dialogs.AFForm), paths_(paths),
      document_(std::make_unique<DocumentFile>(paths.workingCopy)), prefetch_(std::move(prefetch)),
      history_(std::make_unique<StoreHistory>()) {
    BuildUi();
    setWindowTitle(tr(kCaption));
    // The dialogs become children after the window's own controls, so that a search by name
    // through the window meets its own controls before the dialogs' controls of the same name.
    for (QWidget* dialog :
         {static_cast<QWidget*>(Form1), static_cast<QWidget*>(AxCtl), static_cast<QWidget*>(AFForm)})
        if (dialog) dialog->setParent(this, dialog->windowFlags());
    SetupHarness();

    const std::string documentPath = DocumentPathAtStart(paths_);

    // The plugin module path is fixed before the first load, so every handler that a load
    // runs already finds it.
    std::string plugin = ReadPluginSetting(paths_.settingsFile);
    if (plugin.find_first_of("\\/:") == std::string::npos && plugin.find('%') == std::string::npos)
        plugin = paths_.programFolder + plugin;
    AdvCommon->ShowPluginModule(PathText(plugin));
    pluginTest_->SetModulePath(ResolvePluginPath(plugin, paths_.programFolder));

    ConnectOwnSignals();
    // The window's first frame shows the list without waiting for the icon theme and the MIME
    // database; the icons follow at once.
    LV->ShowIconsAfterFirstFrame();
    OpenDocument(documentPath, true);

    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) NoticeOutsideChange();
    });
    Timer1->start();
}

TFrm::~TFrm() {
    if (qApp) qApp->removeEventFilter(this);
    // The pages' fields report being left while they are taken down, after the window's state.
    disconnect(Gen, nullptr, this, nullptr);
    disconnect(AdvCommon, nullptr, this, nullptr);
    // The list may report selection changes while it is taken down, after the tool buttons.
    disconnect(LV, nullptr, this, nullptr);
    disconnect(LV->selectionModel(), nullptr, this, nullptr);
    // The grid may draw its marks while it is taken down, after the window's part of it: it no
    // longer asks the window for the host path.
    EditExt->Grid()->Model()->SetConverterHost({});
}

void TFrm::ConnectOwnSignals() {
    // One connection per command: its tool button and the menu items that stand for it run
    // its action.
    connect(Openconfiguration1, &QAction::triggered, this, &TFrm::Openconfiguration1Click);
    connect(SaveConfiguration1, &QAction::triggered, this, &TFrm::SClClickEx);
    connect(SaveConfigurationAs1, &QAction::triggered, this, &TFrm::SaveAsClick);
    connect(SaveandClose1, &QAction::triggered, this, &TFrm::SClClick);
    connect(ShowChanges, &QAction::triggered, this, &TFrm::ShowChangesClick);
    connect(RestoreBackup, &QAction::triggered, this, &TFrm::RestoreBackupClick);
    connect(Exit1, &QAction::triggered, this, &TFrm::CancClick);
    connect(EGS, &QToolButton::clicked, this, [this] { EGSClick(EGS); });
    connect(NB, &QToolButton::clicked, this, &TFrm::NBClick);
    connect(DE, &QToolButton::clicked, this, &TFrm::DEClick);
    connect(DEX, &QAction::triggered, this, &TFrm::DEClick);
    connect(ETS, &QToolButton::clicked, this, [this] { EGSClick(ETS); });
    connect(LV, &GroupListView::mouseDown, this, [this](Qt::MouseButton) { LVClick(); });
    connect(LV, &GroupListView::keyUp, this, [this](int) { LVClick(); });
    connect(LV->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { DE->setEnabled(DeletableSelected(LV)); });
    connect(LV, &GroupListView::contextMenuWanted, this, [this](const QPoint& pos) {
        LVMenuPopup();
        LVMenu->popup(pos);
    });
    connect(Timer1, &QTimer::timeout, this, &TFrm::Timer1Timer);
    // The filter only narrows the list; Enter opens its first match as a click on it would.
    connect(GroupFilter, &QLineEdit::textChanged, LV, &GroupListView::SetFilter);
    connect(GroupFilter, &GroupFilterField::intoList, LV, [this] { LV->setFocus(Qt::TabFocusReason); });
    connect(GroupFilter, &QLineEdit::returnPressed, this, [this] {
        if (const QModelIndex first = LV->FirstMatch(); first.isValid()) {
            LV->Select(first);
            LVClick();
        }
    });
    connect(FindGroup, &QAction::triggered, this, [this] {
        GroupFilter->setFocus(Qt::ShortcutFocusReason);
        GroupFilter->selectAll();
    });
}

// ---------------------------------------------------------------- paths and values

std::string TFrm::DocumentPath() const {
    return document_->Path();
}
bool TFrm::BackupPending() const {
    return document_->BackupPending();
}
void TFrm::CommitEditors() {
    EditExt->Grid()->LeaveEditMode();
}

void TFrm::Apply(Pages pages) {
    const View view = state_.view;
    LV->SetOpen(state_.Remembered());
    NB->setEnabled(view != View::NewGroup);
    EGS->setChecked(view == View::Common);
    ETS->setChecked(view == View::Thumbnails);
    DE->setEnabled(DeletableSelected(LV));
    EditExt->ShowSetButton(view == View::NewGroup);
    if (pages == Pages::Stay) return;
    switch (view) {
    case View::Common:
        ShowPages(PC, {Gen, AdvCommon}, Gen, {EditExt, AdvExt});
        break;
    case View::Thumbnails:
        ShowPages(PC, {}, EditThumb, {EditExt, AdvExt, Gen, AdvCommon});
        break;
    case View::Group:
    case View::NewGroup: {
        ShowPages(PC, {EditExt, AdvExt}, EditExt, {AdvCommon, Gen});
        const bool editable = state_.groupEditable;
        EditExt->SetGroupEditable(editable, palette().color(QPalette::WindowText));
        AdvExt->setEnabled(editable);
        PC->tabBar()->setTabTextColor(PC->indexOf(AdvExt), editable ? palette().color(QPalette::WindowText)
                                                                    : QColor(128, 128, 128));
        break;
    }
    }
}

void TFrm::SetStatus(const QString& text) {
    SB->showMessage(text);
}

// ---------------------------------------------------------------- document load

const std::string& TFrm::WorkingCopy() const {
    return document_->WorkingCopy();
}

void TFrm::LoadDocument() {
    OpenDocument(DocumentPath(), false);
}

bool TFrm::OpenDocument(const std::string& path, bool firstLoad) {
    const std::string left = DocumentPath();
    const TextCodec leftCodec = codec_;
    // A document copied into the working copy is read from the bytes the load read, while the
    // copy is written to disk: the same bytes as the working copy's, read once instead of twice.
    // The document decides its own decoding; the previous values the pages still show are
    // texts, so collecting them carries them over into this document's bytes.
    std::optional<OpenedDocument> parsed;
    CommonSettings previous;
    bool storesAntialiasing = false;
    // What the start worked out ahead is taken when the first load takes over the bytes it was
    // worked out from.
    DocumentPrefetch* const prefetch = firstLoad ? prefetch_.get() : nullptr;
    bool tookPrepared = false;
    const auto parse = [&](std::string_view bytes) {
        std::optional<PreparedDocument> prepared = prefetch ? prefetch->Take(bytes) : std::nullopt;
        codec_ = prepared ? prepared->codec : TextCodec::For(bytes);
        previous = CollectCommon();
        if (prepared) {
            parsed = ParseListed(bytes, std::move(prepared->listed), previous);
            tookPrepared = true;
        } else {
            parsed = ParseDocument(bytes, previous);
        }
        storesAntialiasing = OpeningStoresAntialiasing(bytes, previous, *parsed);
    };
    // The first load also offers back what a session that ended without closing left. The
    // working copy's flush to disk, and its record, follow behind the load: everything that
    // writes the working copy takes its path from the document, which waits for them.
    constexpr auto behind = DocumentFile::Flushing::Behind;
    // The document read ahead is taken over by the load when it is still the file's, and given
    // back otherwise; it holds the document's file open, so it is also given back before the
    // user is asked anything.
    DocumentReadAhead* ahead = prefetch ? prefetch->Read() : nullptr;
    const auto letGo = [&] {
        if (prefetch) prefetch->LetGo();
    };
    DocumentFile::LoadResult loaded = firstLoad
                                          ? StartDocument(this, *document_, path, parse, behind, letGo, ahead)
                                          : document_->Load(path, firstLoad, parse, behind);
    if (loaded.status == DocumentFile::LoadResult::Status::Failed) {
        parsed.reset();
        tookPrepared = false;
        codec_ = leftCodec;
        ShowMessage(this, FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Cannot open %1:\n%2"), {path, loaded.error}),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        if (!firstLoad) return false;
    }
    // The steps of the history belong to the working copy that the load has replaced.
    history_->Clear();
    ShowHistoryState();
    // A recovered working copy (or none) decides the decoding by its own bytes.
    if (!parsed) codec_ = TextCodec::For(loaded.Bytes());
    // Everything below reads the working copy: the document's bytes are not held beside it,
    // nor is its lease.
    loaded.content.Release();

    ShowCommonView();
    OpenedDocument opened;
    if (parsed) {
        opened = std::move(*parsed);
        // Only a store that changes the bytes asks for the working copy's path, which waits
        // for the flush behind the load.
        if (storesAntialiasing) StoreOpenedAntialiasing(WorkingCopy(), previous, opened);
        // The working copy holds the bytes listed unless that store changed them. Its stamp
        // is looked at without waiting for the flush behind the load.
        listStamp_ = storesAntialiasing ? std::nullopt : std::optional(StampOf(WorkingCopyToRead()));
    } else {
        // One read of the working copy serves the common pages and the group list.
        listStamp_ = StampOf(WorkingCopy());
        opened = ::ReadDocument(WorkingCopy(), CollectCommon());
    }
    ShowCommon(opened.Common);
    EditThumb->MCTTChange();
    KeepCommonShown();
    // The texts worked out ahead belong to the groups the load took over; a store at the load
    // may have listed them again. They are waited for only now, while they are needed.
    std::optional<GroupListTexts> listTexts;
    if (prefetch && tookPrepared && !storesAntialiasing) listTexts = prefetch->TakeTexts();
    // Its thread goes on looking up the file types of the first icons; it holds the document no
    // longer, and ends with the window.
    if (prefetch) prefetch->LetGo();
    ShowGroups(std::move(opened.Groups), listTexts ? &*listTexts : nullptr);
    ForgetFindings();

    const std::string commander = EnvironmentValue("COMMANDER_PATH");
    const QString name = PathText(NameOfFile(DocumentPath()));
    setWindowTitle(MarkedCaption(name, tr(kCaption)));
    LV->SetEmptyHint(EmptyListHint(name));
    if (loaded.status == DocumentFile::LoadResult::Status::New)
        SetStatus(NewDocumentStatus(PathText(DocumentPath())));
    if (!firstLoad) {
        RememberDocument(left);
        RememberDocument(DocumentPath());
    }
    // A working copy just made from the document is no edit of it; only recovered edits are
    // compared, which reads both files whole.
    if (loaded.copiedDocument)
        setWindowModified(false);
    else
        ShowModified();
    std::string host = ReadHostSetting(paths_.settingsFile);
    if (host.empty()) host = commander;
    pluginTest_->SetHostPath(host);
    Gen->ShowHostPath(host);
    Gen->ShowStartedFromHost(!commander.empty());
    return true;
}

void TFrm::ShowCommonView() {
    state_.Remember({});
    // A loaded document starts with no group on the pages: nothing of the pages is written
    // into it until a group of its own is opened.
    state_.pageGroup.clear();
    state_.view = View::Common;
    Apply(Pages::Enter);
}

// ---------------------------------------------------------------- groups

void TFrm::ReadExts() {
    // Taken before the read: a file that changes during it is read again next time.
    const FileStamp stamp = StampOf(WorkingCopy());
    ShowGroups(::ReadExts(WorkingCopy()));
    listStamp_ = stamp;
}

void TFrm::ShowStoredGroups(std::optional<GroupList> listed) {
    // The store told what it added: the rows are put in without reading the whole file again.
    if (listed) {
        GroupFilter->clear();
        if (LV->AddEntries(std::move(*listed))) {
            listStamp_ = StampOf(WorkingCopy());
            return;
        }
    }
    ReadExts();
}

void TFrm::ShowGroups(GroupList groups, GroupListTexts* prepared) {
    // A refilled list shows every group again: the window finds a stored group's entry by its
    // row among all of them.
    GroupFilter->clear();
    // Icons are looked up as entries are drawn, by the decoding of the groups listed.
    LV->SetEntries(
        std::move(groups), codec_,
        [this, codec = codec_](std::string_view name) { return GetIcn(Ui(codec, name)); }, prepared);
}

QIcon TFrm::GetIcn(const QString& name) const {
    return FileIconFor(name);
}

FillResult TFrm::FillData(const std::string& name) {
    EditExt->SetGeneralEnabled(true);
    FillResult result = ::FillData(WorkingCopy(), name, CollectGroup(), &sections_);
    ShowGroup(result.Data);
    return result;
}

bool TFrm::SaveOption(GroupData* stored, std::optional<GroupList>* listed) {
    CommitEditors();
    // Only pages that hold a group (opened from the list, or a new one) are ever written.
    if (state_.pageGroup.empty() && !state_.InNewGroupMode()) return true;
    const GroupData group = CollectGroup();
    if (stored) *stored = group;
    ::SaveResult result;
    const bool listInStep = listStamp_ && *listStamp_ == StampOf(WorkingCopy());
    StoreSubject subject{StoreSubject::Pages::Group, state_.pageGroup, group.Ext};
    RecordedStore(std::move(subject), [&](std::optional<StoreStep>& made) {
        result = ::SaveOption(WorkingCopy(), group, true, state_.pageGroup, &sections_);
        made = std::move(result.Step);
        return !result.Failed;
    });
    if (result.Failed) {
        ShowMessage(this,
                    FrmSaid(QT_TRANSLATE_NOOP(
                                "TFrm", "Cannot store group %1:\nthe working copy %2 could not be written."),
                            {Ui(codec_, group.Ext).toStdString(), WorkingCopy()}),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return false;
    }
    if (listInStep && result.Listed) {
        if (result.Listed->empty())
            listStamp_ = StampOf(WorkingCopy());
        else if (listed)
            *listed = std::move(result.Listed);
    }
    // A rebuilt section's header is upper-cased, so the pages' section is now spelled as Ext.
    if (result.Written && UpperText(state_.pageGroup) == group.Ext) state_.pageGroup = group.Ext;
    // The section now holds exactly what the pages show.
    if (result.Written && result.Message.empty()) {
        groupShown_ = group;
        groupShownSection_ = state_.pageGroup;
    }
    ShowModified();
    if (!result.Message.empty()) ShowMessage(this, Ui(codec_, result.Message));
    return true;
}

void TFrm::LVClick() {
    // A closed window stores nothing: the release of the Escape that closed it still reaches
    // the list, and a store now would write again the working copy the close removed.
    if (closed_) return;
    if (InNewGroupMode()) {
        // The page goes on showing the group just stored, so its entry becomes the opened one:
        // further edits are written when another group is opened, and the timer selects it.
        StoreNewGroup();
        return;
    }
    const QModelIndex previous = state_.Remembered();
    // Kept as the entry it is, should a message of the store below let the list change.
    const QPersistentModelIndex selected(LV->Selected());
    if (selected == previous) return;
    if (!selected.isValid()) return;

    const QScopeGuard resume([this] { LV->setUpdatesEnabled(true); });
    LV->setUpdatesEnabled(false);
    if (previous.isValid() && !SaveOption()) {
        // The open group could not be written: it stays open and highlighted, with its edits.
        LV->Select(previous);
        return;
    }
    state_.Remember(selected);
    state_.view = View::Group;
    // The group pages come forward before the group is loaded onto them; the editability is
    // set again below, for the group loaded.
    Apply(Pages::Enter);
    EditExt->ResetEdExt();
    const std::string listed = Bytes(codec_, GroupListView::Text(selected));
    state_.pageGroup = listed;
    FillResult shown = FillData(listed);
    if (!shown.Loaded) {
        // A header with lower-case letters outside ASCII is listed upper-cased, but section
        // names compare without regard to case for A-Z only: the entry opens the section by
        // its spelling in the file.
        if (const auto spelled = SpelledSectionName(WorkingCopy(), listed); spelled && *spelled != listed) {
            shown = ::FillData(WorkingCopy(), *spelled, CollectGroup(), &sections_);
            ShowGroup(shown.Data);
            state_.pageGroup = *spelled;
        }
    }
    EditExt->FillBrw(LV->Names(), LV->LongestText());
    // The group's own name decides: the common converters group keeps its general settings.
    state_.groupEditable = shown.Data.Ext != kCommonConv;
    Apply(Pages::Enter);
    KeepGroupShown();
}

void TFrm::EGSClick(QToolButton* sender) {
    // A click has toggled the button; a view that is not left shows it as it was.
    if (InNewGroupMode()) {
        Apply(Pages::Stay);
        return;
    }
    // Leaving the group view stores the open group through the store door: the next group
    // opened from a settings view empties the editors first, and its edits would be lost. A
    // store that fails keeps the group open with its edits.
    if (state_.view == View::Group) {
        if (!SaveOption()) {
            Apply(Pages::Stay);
            return;
        }
        // Stored: the page no longer holds an open group, so nothing writes it again (a group
        // deleted from the list afterwards must not come back from the page).
        state_.pageGroup.clear();
    }
    CommitEditors();
    state_.view = sender == ETS ? View::Thumbnails : View::Common;
    state_.Remember({});
    Apply(Pages::Enter);
}

void TFrm::Timer1Timer() {
    const QModelIndex selected = LV->Selected();
    if (!selected.isValid() && state_.RememberedWasSet()) {
        if (const QModelIndex remembered = state_.Remembered(); remembered.isValid()) {
            LV->Select(remembered);
        } else {
            state_.Remember({});
            LV->clearSelection();
            EGSClick(EGS);
        }
    }
    DE->setEnabled(DeletableSelected(LV));
}

void TFrm::LVMenuPopup() {
    const bool enabled = DeletableSelected(LV);
    TEX->setEnabled(enabled);
    DEX->setEnabled(enabled);
}

void TFrm::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) CancClick();
}

bool TFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::WindowActivate) NoticeOutsideChange();
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget && widget->window() == this &&
        !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        // Key preview: Escape closes the window from any control, an open cell editor included;
        // in the group filter holding a text, it clears the filter instead.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (watched == GroupFilter && !GroupFilter->text().isEmpty()) {
                GroupFilter->clear();
                return true;
            }
            FormKeyDown(Qt::Key_Escape);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- common settings

void TFrm::ReadGen() {
    ShowCommon(::ReadGen(WorkingCopy(), CollectCommon()));
    EditThumb->MCTTChange();
    KeepCommonShown();
}

bool TFrm::WriteGen() {
    const CommonSettings common = CollectCommon();
    const StoreSubject subject{state_.view == View::Thumbnails ? StoreSubject::Pages::Thumbnails
                                                               : StoreSubject::Pages::Common,
                               {},
                               {}};
    const bool written = RecordedStore(subject, [&] { return ::WriteGen(WorkingCopy(), common); });
    if (written) commonShown_ = common;
    ShowModified();
    return written;
}

bool TFrm::WrittenGen() {
    if (WriteGen()) return true;
    ShowMessage(
        this,
        FrmSaid(QT_TRANSLATE_NOOP("TFrm", "The common settings could not be written to the working copy %1."),
                {WorkingCopy()}),
        Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return false;
}

// ---------------------------------------------------------------- document lifecycle

Dialogs::FileRequest TFrm::DocumentFileRequest(const QString& title) const {
    Dialogs::FileRequest request;
    request.title = title;
    request.folder = PathText(PathOfFile(PathBytes(LastChosenFile())));
    request.fileName = PathText(DocumentPath());
    request.filter = QString::fromStdString(DialogFilter(tr(kIniFilter).toStdString()));
    request.defaultSuffix = "ini";
    return request;
}

void TFrm::OBClick() {
    // Open replaces the working copy and the pages: the open group is stored and unsaved
    // changes are offered for saving first, as at exit, so opening never drops an edit unasked.
    if (!ChangesKept(tr("Open configuration"))) return;
    RememberChosenFile(Dialogs::Instance().OpenFile(this, DocumentFileRequest(tr("Open configuration"))));
    if (LastChosenFile().isEmpty()) return;
    OpenDocument(DialogPathBytes(LastChosenFile()), false);
}

void TFrm::OpenPath(const std::string& path) {
    if (!ChangesKept(tr("Open configuration"))) return;
    RememberChosenFile(PathText(path));
    OpenDocument(path, false);
}

void TFrm::Openconfiguration1Click() {
    OBClick();
}

void TFrm::SaveAsClick() {
    // No file dialog: there is nothing to save, so nothing is offered to overwrite.
    if (RefusedWithoutWorkingCopy(this, *document_)) return;
    RememberChosenFile(Dialogs::Instance().SaveFile(this, DocumentFileRequest(tr("Save configuration"))));
    if (LastChosenFile().isEmpty()) return;
    const std::string before = DocumentPath();
    const bool unread = document_->Unread();
    document_->SetPath(DialogPathBytes(LastChosenFile()));
    // A failed save leaves the window on the document it had.
    if (!SaveDocument())
        document_->SetPath(before, unread);
    else
        RememberDocument(DocumentPath());
    ShowModified();
}

void TFrm::SClClickEx() {
    SaveDocument();
}

bool TFrm::SaveDocument() {
    if (saving_) return false;
    // Cleared on every way out, an exception included, so a failed save never blocks the next.
    const QScopeGuard done([this] { saving_ = false; });
    saving_ = true;
    const std::string path = DocumentPath();
    const QString failed = FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Saving %1 failed"), {path});
    SetStatus(FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Saving %1..."), {path}));
    // Checked before any store, which would make a working copy out of the empty pages.
    if (RefusedWithoutWorkingCopy(this, *document_)) {
        SetStatus(failed);
        return false;
    }
    const bool stored = InNewGroupMode() ? StoreNewGroup() : state_.view != View::Group || SaveOption();
    if (!stored) {
        SetStatus(failed);
        return false;
    }
    if (!WriteGen()) {
        ShowMessage(
            this,
            FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Cannot save %1:\nthe working copy %2 could not be written."),
                    {path, WorkingCopy()}),
            Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        SetStatus(failed);
        return false;
    }
    DocumentFile::SaveResult result = document_->Save();
    // Nothing another program wrote is overwritten unasked; Cancel writes nothing and keeps
    // the edits in the working copy.
    while (result.outsideChange) {
        if (!OutsideChangeAccepted(this, *result.outsideChange, path, WorkingCopy())) {
            SetStatus(QString());
            return false;
        }
        result = document_->Save(result.outsideChange->stamp);
    }
    if (!result.backupError.empty())
        ShowMessage(this,
                    FrmSaid(QT_TRANSLATE_NOOP("TFrm", "No backup copy of %1 was made:\n%2"),
                            {path, result.backupError}),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    if (!result.saved) {
        ShowMessage(this, FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Cannot save %1:\n%2"), {path, result.error}),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        SetStatus(failed);
        return false;
    }
    SetStatus(FrmSaid(QT_TRANSLATE_NOOP("TFrm", "%1 saved"), {path}));
    ShowModified();
    return true;
}

void TFrm::SClClick() {
    SaveDocument();
    CancClick();
}

void TFrm::CancClick() {
    close();
}
void TFrm::ExitBClick() {
    CancClick();
}

bool TFrm::ChangesKept(const QString& caption) {
    // Without a working copy of the document the pages hold nothing of it: there is nothing to
    // store or to save, and a store that cannot be written must not stop the caller.
    if (!document_->WorkingCopyFailure().empty()) return true;
    // A store that fails stops the caller: going on would drop the only copy of the edits.
    if (!SaveOption()) return false;
    if (!WrittenGen()) return false;
    if (document_->DiffersFromWorkingCopy()) {
        Dialogs::Answer answer;
        // "Show changes..." shows what Save would write; Save there saves and goes on, Close
        // asks again.
        while ((answer = Dialogs::Instance().Message(
                    this, caption,
                    tr("Do you wish to save the changes you have made?\r\n"
                       "Click Yes to Save, No to Discard, and Cancel to continue editing"),
                    Dialogs::Buttons::YesNoCancelShow, Dialogs::Icon::Question)) == Dialogs::Answer::Show) {
            if (ChangesShownAndSaved()) return true;
        }
        if (answer == Dialogs::Answer::Cancel) return false;
        // A failed save stops the caller: going on would drop the only copy of the edits.
        if (answer == Dialogs::Answer::Yes && !SaveDocument()) return false;
    }
    return true;
}

void TFrm::NoticeOutsideChange() {
    // Told in the status bar only: the question comes when a save would overwrite the change.
    if (saving_ || closed_ || document_->Unread() || !document_->WorkingCopyFailure().empty()) return;
    const FileStamp now = StampOf(DocumentPath());
    if (now == noticed_) return;
    noticed_ = now;
    const std::string path = DocumentPath();
    switch (document_->CheckDocument().kind) {
    case DocumentFile::DiskCheck::Kind::Changed:
        SetStatus(FrmSaid(QT_TRANSLATE_NOOP("TFrm", "%1 was changed by another program; Save asks before "
                                                    "overwriting it"),
                          {path}));
        break;
    case DocumentFile::DiskCheck::Kind::Removed:
        SetStatus(FrmSaid(
            QT_TRANSLATE_NOOP("TFrm", "%1 was deleted by another program; Save creates it anew"), {path}));
        break;
    case DocumentFile::DiskCheck::Kind::NotAFile:
        SetStatus(
            FrmSaid(QT_TRANSLATE_NOOP("TFrm", "%1 is no longer a file; it cannot be saved there"), {path}));
        break;
    case DocumentFile::DiskCheck::Kind::Same:
    case DocumentFile::DiskCheck::Kind::Unreadable:
        break;
    }
}

bool TFrm::FormCloseQuery() {
    if (!ChangesKept(tr("Exit"))) return false;
    document_->RemoveWorkingCopy();
    return true;
}

void TFrm::FormClose() {
    Timer1->stop();
    // The window closes whatever the module or the selector's records do on the way out.
    try {
        ShutdownHarness();
    } catch (...) {
    }
    try {
        if (AxCtl) AxCtl->FormClose();
    } catch (...) {
    }
    SetEnv("LSCFGTCC", std::string());
}

void TFrm::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    closed_ = true;
    SaveWindow();
    FormClose();
    event->accept();
}

void TFrm::DiscardAndClose() {
    document_->RemoveWorkingCopy();
    closed_ = true;
    FormClose();
    close();
}
