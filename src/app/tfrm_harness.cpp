// SPDX-License-Identifier: MIT
// TFrm's handlers for the plugin test and the thumbnail page. SetupHarness() runs once all
// windows exist; it connects the signals of the controls these handlers serve (TEX, the grid's
// TestFmt and FSpopup, MCTT, RE, AA, DCF, MR, RegenButton) and puts the running-call indicator
// with its stop button into the status bar. MCTTChange also runs during the first document
// load, before that setup. ShutdownHarness() runs when the main window closes.
//
// Every plugin call goes to the plugin host process (plugin_host_client.h); the preview and the
// custom thumbnail windows, with the plugin's viewer window, are shown there. The editor's own
// PreviewFrm is never shown: it keeps the test mode of the last test and the state of the custom
// thumbnail box, which each test hands to the host's preview. The plain-text example is drawn here.
#include "app/tfrm.h"

#include "app/group_pages.h"
#include "app/settings_pages.h"
#include "app/text_bridge.h"
#include "config/common_settings.h"
#include "editing/format_grid.h"
#include "harness/line_number.h"
#include "harness/plugin_host_client.h"
#include "harness/text_thumbnail.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "harness/wlx_api.h"
#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialog_path.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/text_codec.h"
#include "support/environment.h"
#include "support/paths.h"
#include "support/text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <climits>

namespace {

constexpr QSize kExampleSize(96, 96);
// Selector of a format line that cannot be tested: no plugin call is made.
constexpr int kNoLine = INT_MIN;

// The plugin host of the run lives with the main window.
PluginHostClient& Host(TFrm* frm) {
    auto* host = frm->findChild<PluginHostClient*>("PluginHost", Qt::FindDirectChildrenOnly);
    if (!host) {
        host = new PluginHostClient(frm);
        host->setObjectName("PluginHost");
        QObject::connect(host, &PluginHostClient::statusText, frm, &TFrm::SetStatus);
        // A chosen module may load only after a running call: the box follows whenever it does.
        QObject::connect(host, &PluginHostClient::moduleReloaded, frm, [frm, host] {
            if (frm->PreviewFrm) frm->PreviewFrm->CST->setEnabled(host->HasBitmap());
        });
        QObject::connect(host, &PluginHostClient::customSizeChanged, frm, [frm](QSize size) {
            if (!frm->PreviewFrm) return;
            frm->PreviewFrm->W->setValue(size.width());
            frm->PreviewFrm->H->setValue(size.height());
        });
    }
    return *host;
}

// A new module path takes effect at the next load; a loaded module stays until a reload.
bool LoadModule(TFrm* frm, bool reload) {
    return Host(frm).Load(frm->PluginModulePath, reload, frm->WorkingCopy());
}

// Shown in the status bar while a plugin call runs: what runs, and the way to stop it.
void AddRunningIndicator(TFrm* frm) {
    auto* box = new QWidget(frm->SB);
    box->setObjectName("PluginRunning");
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel("The viewer plugin is working (Esc stops it)", box);
    label->setObjectName("PluginRunningLabel");
    auto* stop = new QPushButton("Stop", box);
    stop->setObjectName("PluginStop");
    layout->addWidget(label);
    layout->addWidget(stop);
    frm->SB->addPermanentWidget(box);
    box->hide();
    PluginHostClient& host = Host(frm);
    host.KeepUsableDuringTests(stop);
    QObject::connect(stop, &QPushButton::clicked, &host, &PluginHostClient::Stop);
    QObject::connect(&host, &PluginHostClient::busyChanged, box, &QWidget::setVisible);
}

// The focused row's line number with the converter check; -1 without a focused row.
int FocusedLineNumber(const TFormatGrid* fs, const std::string& hostPath) {
    const int row = fs->FocusedRow();
    if (row < 0) return -1;
    return CheckedFormatLineNumber(fs->Rows(), row, hostPath);
}

// What the plugin is told for a test of `mode`: the forced line, or its own choice.
int SelectorFor(const TFrm* frm, const TFormatGrid* fs, TFrm::TestMode mode) {
    if (mode != TFrm::TestMode::FormatLine) return kWlxGroupTest;
    const int n = FocusedLineNumber(fs, frm->HostPath);
    return n == -1 ? kNoLine : LineSelector(n);
}

// The file name a file-name field holds: its text without the double quotes that a name with
// a blank is shown in, and without outer blanks.
std::string FieldFileName(const QLineEdit* field) {
    return TrimBlanks(DialogPathBytes(field->text().remove(u'"')));
}

// The plugin's thumbnail into `image`, cleared first; false when the call did not come back.
bool LoadPluginThumbnail(TFrm* frm, const TFormatGrid* fs, QLabel* image, TFrm::TestMode mode) {
    ClearThumbPicture(image);
    PluginHostClient& host = Host(frm);
    const int selector = SelectorFor(frm, fs, mode);
    if (!host.HasBitmap() || selector == kNoLine) return true;
    QImage picture;
    if (host.Thumbnail(frm->LastChosenFile, selector, ThumbImageSize(image), &picture) !=
        PluginHostClient::Outcome::Done)
        return false;
    SetThumbPicture(image, picture);
    return true;
}

} // namespace

void TFrm::SetupHarness() {
    AddRunningIndicator(this);
    connect(EditExt->FS->FSpopup, &QMenu::aboutToShow, this, &TFrm::FSpopupPopup);
    connect(EditExt->FS->TestFmt, &QAction::triggered, this, [this] { TestFmtClick(TestMode::FormatLine); });
    connect(TEX, &QAction::triggered, this, [this] { TestFmtClick(TestMode::Group); });
    connect(EditThumb->MCTT, &QSpinBox::valueChanged, this, &TFrm::MCTTChange);
    connect(EditThumb->RE, &QTextEdit::textChanged, this, &TFrm::MCTTChange);
    connect(EditThumb->AA, &QCheckBox::clicked, this, &TFrm::AAClick);
    connect(EditThumb->DCF, &QComboBox::activated, this, &TFrm::DCFChange);
    connect(EditThumb->MR, &QComboBox::activated, this, &TFrm::MRChange);
    connect(EditThumb->RegenButton, &QPushButton::clicked, this, &TFrm::RegenButtonClick);
}

void TFrm::ShutdownHarness() {
    Host(this).Shutdown();
}

void TFrm::FSpopupPopup() {
    LoadModule(this, false); // a failure is shown; the menu still opens
    const bool lineTest = Host(this).SupportsLineTest();
    const int row = EditExt->FS->FocusedRow();
    // Without a focused row there is no line to test.
    const bool found = row >= 0 && FocusedLineNumber(EditExt->FS, HostPath) != -1;
    EditExt->FS->TestFmt->setEnabled(found && lineTest);
    if (found && lineTest) {
        EditExt->FS->TestFmt->setText("&Test this format line...");
    } else if (lineTest) {
        const bool common =
            row >= 0 && EditExt->FS->Rows()[static_cast<size_t>(row)].App.find('|') != std::string::npos;
        EditExt->FS->TestFmt->setText(common ? "Test is disabled for Common Converters"
                                             : "Test is disabled: Converter not found!");
    } else {
        EditExt->FS->TestFmt->setText("Test mode is not supported by your version of the plugin");
    }
}

void TFrm::TestFmtClick(TestMode mode) {
    if (!PreviewFrm) return;
    // A format-line test needs a focused row; without one there is nothing to test.
    if (mode == TestMode::FormatLine && EditExt->FS->FocusedRow() < 0) return;
    // One plugin call at a time: a test that still runs is stopped or finished first.
    if (Host(this).Busy()) {
        SetStatus(kPluginBusyText);
        return;
    }
    if (!LoadModule(this, false)) return;

    Dialogs::FileRequest request;
    request.title = "Open file to preview";
    request.folder = PathText(PathOfFile(PathBytes(LastChosenFile)));
    const std::string filter = ExtensionsFilter(codec_.FromUi(EditExt->Ext->text()));
    request.filter = filter.empty() ? QString("All files (*.*)") : codec_.ToUi(filter);
    LastChosenFile = Dialogs::instance().openFile(this, request);
    if (LastChosenFile.isEmpty()) return;

    PreviewFrm->SetTag(static_cast<int>(mode));
    SetStatus("Generating view...");
    int selector = kWlxGroupTest;
    if (mode == TestMode::FormatLine) {
        // The plugin reads the group from the working copy: a store that failed leaves
        // nothing to test.
        if (!SaveOption()) {
            SetStatus(QString());
            return;
        }
        const int n = FocusedLineNumber(EditExt->FS, HostPath);
        if (n == -1) {
            SetStatus(QString());
            return;
        }
        selector = LineSelector(n);
    }
    // The host closes any list window left over, shows the preview and ends the test when the
    // preview is closed; a stopped or ended host has said so by then.
    const QString title = "[" + PathText(NameOfFile(PathBytes(LastChosenFile))) + "] - Preview";
    if (Host(this).RunTest(LastChosenFile, selector, static_cast<int>(mode), PreviewFrm->CST->isEnabled(),
                           title, QSize(PreviewFrm->W->value(), PreviewFrm->H->value())) ==
        PluginHostClient::Outcome::Done)
        SetStatus(QString());
}

void TFrm::MCTTChange() {
    SaveOption();
    ClearThumbPicture(EditThumb->TI);
    const TextThumbSettings settings = ReadTextThumbSettings(WorkingCopy());
    SetThumbPicture(EditThumb->TI,
                    DrawTextThumbnail(codec_.FromUi(EditThumb->RE->toPlainText()), kExampleSize,
                                      EditThumb->VFT->ValueIn(codec_), settings, codec_));
}

void TFrm::AAClick() {
    if (!ThumbnailKeyStored(WriteAntialiasing(WorkingCopy(), EditThumb->AA->isChecked()))) return;
    MCTTChange();
}

void TFrm::DCFChange() {
    if (!ThumbnailKeyStored(WriteColorFormat(WorkingCopy(), EditThumb->DCF->currentIndex()))) return;
    MCTTChange();
}

void TFrm::MRChange() {
    if (!ThumbnailKeyStored(WriteTextRepresentation(WorkingCopy(), EditThumb->MR->currentIndex()))) return;
    MCTTChange();
    const std::string thumbFile = FieldFileName(EditThumb->ThumbFile);
    if (!thumbFile.empty() && FileIsReadable(thumbFile)) RegenButtonClick();
}

bool TFrm::ThumbnailKeyStored(bool written) {
    if (written) return true;
    // No store writes these keys later, so the control goes back to what the working copy
    // holds; the other controls of the page keep their edits.
    CommonSettings shown = CollectCommon();
    const CommonSettings stored = ReadCommon(WorkingCopy(), shown);
    shown.AA = stored.AA;
    shown.DCF = stored.DCF;
    shown.MR = stored.MR;
    EditThumb->Show(shown, codec_);
    ShowMessage(this,
                "Cannot store the thumbnail setting:\nthe working copy " + PathText(WorkingCopy()) +
                    " could not be written.",
                Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return false;
}

void TFrm::RegenButtonClick() {
    if (Host(this).Busy()) {
        SetStatus(kPluginBusyText);
        return;
    }
    if (LastChosenFile.isEmpty()) {
        // A file chosen there is generated by the browse step itself; fetching it again here
        // would only repeat the same call (and any message it shows).
        ZTPBeforeDialog(BrowseField::ThumbFile);
        return;
    }
    if (!LoadModule(this, false)) return;
    EditThumb->PFL->setText(LastChosenFile);
    SetStatus("Generating thumbnail...");
    if (LoadPluginThumbnail(this, EditExt->FS, EditThumb->ThImg, TestMode::Group)) SetStatus(QString());
}

void TFrm::OnPluginModuleChosen() {
    // The field shows what the file dialog chose; its text maps back to the file's own name.
    std::string path = ExpandEnvRefs(TrimBlanks(DialogPathBytes(AdvCommon->ZTP->text().remove(u'"'))));
    if (PathOfFile(path).empty()) path = Paths().programFolder + path;
    PluginModulePath = path;
    // The custom box follows the module through moduleReloaded, also when the load has to wait
    // for a running call.
    LoadModule(this, true);
}

void TFrm::OnThumbFileChosen() {
    LastChosenFile = PathText(FieldFileName(EditThumb->ThumbFile));
    RegenButtonClick();
}
