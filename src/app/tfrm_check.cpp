// SPDX-License-Identifier: MIT
// "Check configuration" in the window: the check of the working copy, its panel, and the way
// from a finding to its group and format line.
#include "app/check_panel.h"
#include "app/control_builders.h"
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/plugin_test.h"
#include "app/text_bridge.h"
#include "app/tfrm.h"
#include "config/config_check.h"
#include "editing/format_grid.h"
#include "file_io/file_io.h"
#include "support/ini_scan.h"
#include "support/text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStatusBar>

namespace {

// A check longer than this shows its progress.
constexpr int kQuietCheckMs = 200;

bool IsCommonSection(std::string_view name) {
    return ini::NamesEqual(name, "General") || ini::NamesEqual(name, "Thumbnails") ||
           ini::NamesEqual(name, "searchdata");
}

} // namespace

void TFrm::BuildCheck() {
    // Tools follows File (and Edit, where there is one): it goes before Help.
    Tools1 = Named(new QMenu(tr("&Tools"), this), "Tools1");
    menuBar()->insertMenu(Help1 ? Help1->menuAction() : nullptr, Tools1);
    CheckConfiguration = Tools1->addAction(tr("&Check configuration"));
    CheckConfiguration->setObjectName("CheckConfiguration");
    CheckConfiguration->setShortcut(QKeySequence(Qt::Key_F7));
    CheckConfiguration->setToolTip(tr("Check the configuration for mistakes the plugin passes over"));

    CheckPanel = new FindingsPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, CheckPanel);
    CheckPanel->hide();
    connect(CheckConfiguration, &QAction::triggered, this, &TFrm::CheckClick);
    connect(CheckPanel, &FindingsPanel::findingChosen, this, &TFrm::OpenFinding);
}

void TFrm::CheckClick() {
    if (closed_ || checking_) return;
    const QScopeGuard done([this] { checking_ = false; });
    checking_ = true;
    // Reading only: the check sees the working copy as it is, what Save copies to the document;
    // nothing is stored for it, not even the open group.
    const FileRead file = ReadWholeFile(WorkingCopy());
    if (file.status != FileRead::Status::Ok) {
        ShowMessage(this,
                    FrmSaid(QT_TRANSLATE_NOOP("TFrm", "Cannot check the configuration:\nthe working copy %1 "
                                                      "could not be read:\n%2"),
                            {WorkingCopy(), file.error}),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return;
    }
    // A long check shows how far it has come and can be stopped; the window keeps painting.
    QProgressDialog progress(tr("Checking the configuration..."), tr("Stop"), 0, 1000, this);
    progress.setWindowTitle(tr("Check configuration"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kQuietCheckMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    int shown = 0;
    std::optional<std::vector<Finding>> findings =
        ::CheckConfiguration(file.bytes, pluginTest_->HostPath(), [&](size_t at, size_t total) {
            const int value = total == 0 ? 1000 : static_cast<int>(static_cast<double>(at) * 1000 / total);
            if (value != shown) {
                shown = value;
                progress.setValue(value);
            }
            return !progress.wasCanceled();
        });
    progress.hide();
    if (!findings) {
        SetStatus(tr("The check was stopped."));
        return;
    }
    CheckPanel->ShowFindings(std::move(*findings), codec_);
    CheckPanel->show();
    CheckPanel->raise();
}

void TFrm::OpenFinding(const Finding& finding) {
    if (closed_) return;
    // The list shows a section's name upper-cased, blanks around it and all.
    const std::string wanted = UpperText(finding.group);
    const auto entryOf = [&] {
        for (int row = 0; row < LV->Count(); ++row) {
            const QModelIndex entry = LV->Entry(row);
            if (ini::TrimName(Bytes(codec_, GroupListView::Text(entry))) == wanted) return entry;
        }
        return QModelIndex();
    };
    QModelIndex entry = entryOf();
    if (!entry.isValid() && !GroupFilter->text().isEmpty()) {
        GroupFilter->clear();
        entry = entryOf();
    }
    if (!entry.isValid()) {
        const QString name = Ui(codec_, finding.group);
        SetStatus(IsCommonSection(finding.group) || TrimBlanks(finding.group).empty()
                      ? tr("[%1] is no group: the window has no page for it.").arg(name)
                      : tr("Group [%1] no longer exists.").arg(name));
        return;
    }
    // The usual way in: a click on the entry, which stores the open group first.
    const QPersistentModelIndex target(entry);
    LV->Select(entry);
    LVClick();
    if (finding.row < 0 || !target.isValid() || target != state_.Remembered()) return;
    FormatGrid* grid = EditExt->Grid();
    if (finding.row >= grid->RowCount()) return;
    const QModelIndex at = grid->model()->index(finding.row, 0);
    grid->selectionModel()->setCurrentIndex(at,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(at);
    grid->setFocus(Qt::OtherFocusReason);
}

void TFrm::ForgetFindings() {
    CheckPanel->ShowFindings({}, codec_);
    CheckPanel->hide();
}
