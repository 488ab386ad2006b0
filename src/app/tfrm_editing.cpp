// SPDX-License-Identifier: MIT
// TFrm's handlers for group editing and the format-line grid. SetupEditing() runs once the
// controls and the dialog windows exist; it connects the signals of the controls these
// handlers serve (NB, DE, DEX, SE, Ext, Exts, PUBE, PUB, ZTPButton, ThumbFileButton and the
// grid FS with its menus). Each handler hands the work to the unit in src/editing that owns it.
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/settings_pages.h"
#include "app/text_bridge.h"
#include "app/tfrm.h"
#include "config/groups.h"
#include "editing/file_field_browse.h"
#include "editing/format_grid.h"
#include "editing/format_line_commands.h"
#include "editing/format_line_dialog.h"
#include "editing/group_edit_rules.h"
#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialog_path.h"
#include "qt_adapters/dialogs.h"
#include "support/paths.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace {

// A hidden tab is disabled in the tab bar as well, so no key steps to its page.
void ShowGroupView(QTabWidget* pc, QWidget* gen, QWidget* advCommon, QWidget* editExt, QWidget* advExt) {
    for (QWidget* page : {editExt, advExt}) {
        pc->setTabVisible(pc->indexOf(page), true);
        pc->tabBar()->setTabEnabled(pc->indexOf(page), true);
    }
    pc->setCurrentWidget(editExt);
    for (QWidget* page : {gen, advCommon}) {
        pc->setTabVisible(pc->indexOf(page), false);
        pc->tabBar()->setTabEnabled(pc->indexOf(page), false);
    }
    if (pc->currentWidget() != editExt) pc->setCurrentWidget(editExt);
}

// Appends the header pattern of the last chosen file to the pattern memo. The user picked
// that file, so one that cannot be read (gone, a folder, no permission) is reported rather
// than ignored; it adds no pattern.
void AddHeaderPattern(TFrm* frm, QPlainTextEdit* pattern) {
    const auto line = ReadHeaderPattern(DialogPathBytes(frm->LastChosenFile));
    if (line) {
        // The picked line becomes the new last line; an empty last line (the memo ends with a
        // line break) takes it, so no empty pattern is left between the lines.
        QTextCursor cursor(pattern->document());
        cursor.movePosition(QTextCursor::End);
        if (!pattern->document()->isEmpty() && !cursor.block().text().isEmpty()) cursor.insertBlock();
        cursor.insertText(Ui(frm->Codec(), *line));
        return;
    }
    ShowMessage(frm,
                QStringLiteral("Cannot read the sample file %1\nNo header pattern was added.")
                    .arg(frm->LastChosenFile),
                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

Dialogs::FileRequest OpenFileRequest(const QString& last, const QString& filter) {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Open File");
    request.folder = PathText(PathOfFile(PathBytes(last)));
    request.fileName = last;
    request.filter = filter;
    return request;
}

const char* const kPluginFilter =
    "filter.wlx|filter.wlx|Plugin modules (*.wlx;*.wlx64;*.so)|*.wlx;*.wlx64;*.so|All files (*.*)|*.*";
const char* const kThumbFileFilter = "All files(*.*)|*.*";

} // namespace

void TFrm::SetupEditing() {
    auto* commands = new FormatLineCommands(EditExt->FS, Form1, AxCtl, AFForm, &LastChosenFile, this);
    commands->BrowseApplication = [this] { ZTPBeforeDialog(BrowseField::Application); };

    connect(NB, &QToolButton::clicked, this, &TFrm::NBClick);
    connect(DE, &QToolButton::clicked, this, &TFrm::DEClick);
    connect(DEX, &QAction::triggered, this, &TFrm::DEClick);
    connect(EditExt->SE, &QPushButton::clicked, this, &TFrm::SEClick);
    connect(EditExt->Ext, &QLineEdit::textChanged, this, &TFrm::ExtChange);
    connect(EditExt->Exts, &QComboBox::activated, this, &TFrm::ExtsChange);
    connect(EditExt->PUBE, &QPushButton::clicked, this, &TFrm::PUBEClick);
    connect(EditExt->PUB, &QPushButton::clicked, this, &TFrm::PUBClick);
    connect(AdvCommon->ZTPButton, &QToolButton::clicked, this,
            [this] { ZTPBeforeDialog(BrowseField::PluginModule); });
    connect(EditThumb->ThumbFileButton, &QToolButton::clicked, this,
            [this] { ZTPBeforeDialog(BrowseField::ThumbFile); });
}

void TFrm::NBClick() {
    // The open group is written first, so nothing typed into it is lost: dropping its unwritten
    // edits would lose data the user never chose to discard.
    if (CurrentView() == View::Group && !SaveOption()) return;
    // The page no longer holds the group that was open; the new group is written where `Ext`
    // names it.
    SetRememberedGroup({});
    pageGroup_.clear();
    SetView(View::NewGroup);
    SetGroupEditable(true);
    ShowGroupView(PC, Gen, AdvCommon, EditExt, AdvExt);
    // Only the extension, the Borrow choice and the grid are cleared: the general settings and
    // patterns on the page become the new group's starting values.
    ResetEdExt();
    FillBrw();
    EditExt->SE->setVisible(true);
    EditExt->Ext->setFocus();
}

void TFrm::SEClick() {
    StoreNewGroup();
}

bool TFrm::StoreNewGroup() {
    if (!SaveOption()) return false;
    const QScopeGuard resume([this] { LV->setUpdatesEnabled(true); });
    LV->setUpdatesEnabled(false);
    ReadExts();
    FillBrw();
    const QString name = EditExt->Ext->text();
    QModelIndex stored;
    const QStringList texts = LV->Texts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].startsWith(name, Qt::CaseInsensitive)) {
            const QModelIndex entry = LV->Entry(static_cast<int>(i));
            LV->Select(entry);
            if (texts[i].compare(name, Qt::CaseInsensitive) == 0) stored = entry;
            break;
        }
    }
    EditExt->SE->setVisible(false);
    // The page stays on the stored group: while the selected entry is that group, further edits
    // of the page are written when another group is opened, as for any opened group. Any other
    // selected entry holds a different section, so the page must never be written over it.
    SetRememberedGroup(stored);
    pageGroup_ = stored.isValid() ? Bytes(codec_, GroupListView::Text(stored)) : std::string();
    SetView(View::Group);
    return true;
}

void TFrm::ExtChange() {
    const QString text = EditExt->Ext->text();
    const QString shown = ExtFieldDisplayText(text, codec_);
    if (shown != text) EditExt->Ext->setText(shown); // runs this handler again with the final text
    EditExt->Ext->setCursorPosition(static_cast<int>(EditExt->Ext->text().size()));
    EditExt->GenE->setTitle(GenECaption(shown));
    EditExt->GenE->setEnabled(GroupIsEditable(shown));
    EditExt->Exts->setEnabled(EditExt->GenE->isEnabled());
}

void TFrm::ExtsChange() {
    if (EditExt->Exts->currentIndex() < 0) return;
    const QString kept = EditExt->Ext->text();
    FillData(EditExt->Exts->currentText());
    EditExt->Ext->setText(kept);
}

void TFrm::DEClick() {
    // The group deleted is the one the list highlights, in every view.
    // Kept as the entry it is while the question is open.
    const QPersistentModelIndex item(LV->Selected());
    if (!item.isValid()) return;
    const QString name = GroupListView::Text(item);
    const auto answer =
        ShowMessage(this, QStringLiteral("Really wish to DELETE Group %1?").arg(name),
                    Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QStringLiteral("Confirm"));
    if (answer != Dialogs::Answer::Yes) return;
    CommitEditors();
    const QPersistentModelIndex open(CurrentView() == View::Group ? RememberedGroup() : QModelIndex());
    // When the page holds another group than the one deleted (a new group being made, or an open
    // group the highlight has left), the page, its edits and the new-group mode stay as they are:
    // opening the neighbour would store the new group unasked, or drop the open group's edits.
    const bool keepPage = InNewGroupMode() || (CurrentView() == View::Group && item != open);
    const std::string listed = Bytes(codec_, name);
    const std::string section = item == open && !PageGroup().empty()
                                    ? PageGroup()
                                    : SpelledSectionName(WorkingCopy(), listed).value_or(listed);
    if (!DelSection(WorkingCopy(), section)) {
        ShowMessage(this,
                    QStringLiteral("Group %1 was not deleted:\nthe working copy %2 could not be written.")
                        .arg(name, PathText(WorkingCopy())),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return;
    }
    if (keepPage) {
        LV->Remove(item);
        if (open.isValid()) {
            LV->Select(open);
        } else {
            LV->clearSelection();
        }
        return;
    }
    pageGroup_.clear();
    QPersistentModelIndex neighbour(LV->Entry(item.row() - 1));
    if (!neighbour.isValid()) neighbour = LV->Entry(item.row() + 1);
    LV->Remove(item);
    if (neighbour.isValid()) {
        LV->Select(neighbour);
        SetRememberedGroup({});
        LVClick();
    } else {
        SetRememberedGroup({});
        ResetEdExt();
        EGSClick(EGS);
    }
}

void TFrm::PUBEClick() {
    const QString chosen = Dialogs::instance().openFile(this, OpenFileRequest(LastChosenFile, QString()));
    LastChosenFile = chosen;
    if (chosen.isEmpty()) return;
    const QString extension = Ui(codec_, PickedExtension(PathBytes(chosen)));
    // An extension with a group of its own replaces the page with that group: the open group
    // is stored first, as a list click stores it, so nothing typed into it is dropped. A store
    // that fails keeps the page as it is.
    if (view_ == View::Group && !pageGroup_.empty() &&
        ::FillData(WorkingCopy(), Bytes(codec_, extension), CollectGroup()).Loaded && !SaveOption())
        return;
    EditExt->Ext->setText(AppendPickedExtension(EditExt->Ext->text(), extension));
    if (FillData(extension)) {
        SetView(View::Group);
        if (const QModelIndex group = LV->Find(ExtFieldDisplayText(extension, codec_)); group.isValid())
            LV->Select(group);
        LVClick();
    }
    AddHeaderPattern(this, EditExt->Pattern);
}

void TFrm::PUBClick() {
    const QString filter = Ui(codec_, ExtensionsFilter(Bytes(codec_, EditExt->Ext->text())));
    const QString chosen = Dialogs::instance().openFile(this, OpenFileRequest(LastChosenFile, filter));
    LastChosenFile = chosen;
    if (chosen.isEmpty()) return;
    AddHeaderPattern(this, EditExt->Pattern);
}

void TFrm::ZTPBeforeDialog(BrowseField which) {
    QLineEdit* field = AFForm->App->edit();
    const char* filter = TAFForm::kAppFilter;
    if (which == BrowseField::PluginModule) {
        field = AdvCommon->ZTP;
        filter = kPluginFilter;
    } else if (which == BrowseField::ThumbFile) {
        field = EditThumb->ThumbFile;
        filter = kThumbFileFilter;
    }
    const auto chosen = BrowseFileField(field, which, QString(), QString(), filter);
    if (!chosen) return;
    if (which == BrowseField::PluginModule) {
        OnPluginModuleChosen();
        return;
    }
    LastChosenFile = which == BrowseField::Application ? Ui(codec_, AFForm->App->FileName(codec_)) : *chosen;
    if (which == BrowseField::ThumbFile) OnThumbFileChosen();
}
