// TFrm's handlers for the plugin test and the thumbnail page. SetupHarness() runs once all
// windows exist; it connects the signals of the controls these handlers serve (TEX, the grid's
// TestFmt and FSpopup, MCTT, RE, AA, DCF, MR, RegenButton, the preview's close and ST).
// MCTTChange also runs during the first document load, before that setup.
// ShutdownHarness() runs when the main window closes.
#include "app/tfrm.h"

#include "editing/format_grid.h"
#include "harness/line_number.h"
#include "harness/plugin_session.h"
#include "harness/tcustomthumb.h"
#include "harness/text_thumbnail.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "platform/qt/dialog_path.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/text_codec.h"
#include "support/dialog_filter.h"
#include "support/environment.h"
#include "support/ini_profile.h"
#include "support/paths.h"
#include "support/text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

constexpr int kFormatLineTest = 100;
constexpr QSize kExampleSize(96, 96);

// The plugin module of the run lives with the main window.
PluginSession& Session(TFrm* frm) {
    auto* session = frm->findChild<PluginSession*>("PluginSession", Qt::FindDirectChildrenOnly);
    if (!session) {
        session = new PluginSession(frm);
        session->setObjectName("PluginSession");
    }
    return *session;
}

bool LoadModule(TFrm* frm, bool reload) {
    PluginSession& session = Session(frm);
    if (session.Library().ModulePath != frm->PluginModulePath) {
        // A new path takes effect at the next load; a loaded module stays until a reload.
        if (!session.Library().Loaded() || reload) session.Library().ModulePath = frm->PluginModulePath;
    }
    return session.Load(reload, frm->WorkingCopy(), frm);
}

// The focused row's line number with the converter check; -1 without a focused row.
int FocusedLineNumber(TFrm* frm) {
    const int row = frm->FS->FocusedRow();
    if (row < 0) return -1;
    return CheckedFormatLineNumber(frm->FS->Rows(), row, frm->HostPath);
}

// What the plugin is told for a test of `mode`: the forced line, or its own choice.
int SelectorFor(TFrm* frm, int mode) {
    if (mode != kFormatLineTest) return kWlxGroupTest;
    const int n = FocusedLineNumber(frm);
    return n == -1 ? PluginSession::kNoLine : LineSelector(n);
}

// The file name a file-name field holds: its text without the double quotes that a name with
// a blank is shown in, and without outer blanks.
std::string FieldFileName(const QLineEdit* field) {
    std::string name = TextCodec::FromUi(field->text());
    std::erase(name, '"');
    return TrimBlanks(name);
}

void LoadPluginThumbnail(TFrm* frm, QLabel* image, int mode) {
    Session(frm).LoadThumbnail(image, frm->LastChosenFile, SelectorFor(frm, mode), frm);
}

void ShowCustomThumbnail(TFrm* frm) {
    frm->SetStatus("Getting thumbnail...");
    TPreviewFrm* preview = frm->PreviewFrm;
    Session(frm).PrepareCustomThumbnail(frm->CustomThumb, preview->W->value(), preview->H->value(),
                                        frm->LastChosenFile, SelectorFor(frm, preview->Tag()), frm);
    frm->SetStatus(QString());
    Dialogs::instance().exec(frm->CustomThumb);
}

} // namespace

void TFrm::SetupHarness() {
    Session(this);
    FS->TestFmt->setProperty("tag", kFormatLineTest);
    connect(FS->FSpopup, &QMenu::aboutToShow, this, &TFrm::FSpopupPopup);
    connect(FS->TestFmt, &QAction::triggered, this, [this] { TestFmtClick(kFormatLineTest); });
    connect(TEX, &QAction::triggered, this, [this] { TestFmtClick(TEX->property("tag").toInt()); });
    connect(MCTT, &QSpinBox::valueChanged, this, &TFrm::MCTTChange);
    connect(RE, &QTextEdit::textChanged, this, &TFrm::MCTTChange);
    connect(AA, &QCheckBox::clicked, this, &TFrm::AAClick);
    connect(DCF, &QComboBox::activated, this, &TFrm::DCFChange);
    connect(MR, &QComboBox::activated, this, &TFrm::MRChange);
    connect(RegenButton, &QPushButton::clicked, this, &TFrm::RegenButtonClick);
    if (PreviewFrm) {
        connect(PreviewFrm, &TPreviewFrm::closeQueried, this, &TFrm::CloseListWindow);
        connect(PreviewFrm, &TPreviewFrm::customThumbnailRequested, this, [this] {
            if (CustomThumb) ShowCustomThumbnail(this);
        });
    }
}

void TFrm::ShutdownHarness() {
    Session(this).Unload();
}

void TFrm::FSpopupPopup() {
    LoadModule(this, false); // a failure is shown; the menu still opens
    const bool lineTest = Session(this).Library().SupportsLineTest();
    const int row = FS->FocusedRow();
    // Without a focused row there is no line to test.
    const bool found = row >= 0 && FocusedLineNumber(this) != -1;
    FS->TestFmt->setEnabled(found && lineTest);
    if (found && lineTest) {
        FS->TestFmt->setText("&Test this format line...");
    } else if (lineTest) {
        const bool common =
            row >= 0 && FS->Rows()[static_cast<size_t>(row)].App.find('|') != std::string::npos;
        FS->TestFmt->setText(common ? "Test is disabled for Common Converters"
                                    : "Test is disabled: Converter not found!");
    } else {
        FS->TestFmt->setText("Test mode is not supported by your version of the plugin");
    }
}

void TFrm::TestFmtClick(int tag) {
    if (!PreviewFrm) return;
    // A format-line test needs a focused row; without one there is nothing to test.
    if (tag == kFormatLineTest && FS->FocusedRow() < 0) return;
    if (!LoadModule(this, false)) return;

    Dialogs::FileRequest request;
    request.title = "Open file to preview";
    request.folder = TextCodec::ToUi(PathOfFile(TextCodec::FromUi(LastChosenFile)));
    const std::string filter = ExtensionsFilter(TextCodec::FromUi(Ext->text()));
    request.filter = filter.empty() ? QString("All files (*.*)") : TextCodec::ToUi(filter);
    LastChosenFile = Dialogs::instance().openFile(this, request);
    if (LastChosenFile.isEmpty()) return;

    CloseListWindow();
    PreviewFrm->SetTag(tag);
    SetStatus("Generating view...");
    int selector = kWlxGroupTest;
    if (tag == kFormatLineTest) {
        SaveOption();
        const int n = FocusedLineNumber(this);
        if (n == -1) {
            SetStatus(QString());
            return;
        }
        selector = LineSelector(n);
    }
    Session(this).OpenListWindow(PreviewFrm, LastChosenFile, selector, this);

    SetStatus("Generating small thumbnails...");
    LoadPluginThumbnail(this, PreviewFrm->SmallThumb, tag);
    SetStatus("Generating large thumbnails...");
    LoadPluginThumbnail(this, PreviewFrm->BigThumb, tag);
    SetStatus(QString());

    PreviewFrm->setWindowTitle("[" + TextCodec::ToUi(NameOfFile(TextCodec::FromUi(LastChosenFile))) +
                               "] - Preview");
    Dialogs::instance().exec(PreviewFrm);
}

void TFrm::MCTTChange() {
    SaveOption();
    ClearThumbPicture(TI);
    const TextThumbSettings settings = ReadTextThumbSettings(WorkingCopy());
    SetThumbPicture(TI,
                    DrawTextThumbnail(TextCodec::FromUi(RE->toPlainText()), kExampleSize, VFTFont, settings));
}

void TFrm::AAClick() {
    WriteIniString("Thumbnails", "Antialiasing", BoolToYesNo(AA->isChecked()), WorkingCopy());
    MCTTChange();
}

void TFrm::DCFChange() {
    WriteIniString("Thumbnails", "BitsForSimpleText", IntText(DCF->currentIndex()), WorkingCopy());
    MCTTChange();
}

void TFrm::MRChange() {
    WriteIniString("Thumbnails", "SimpleWrapPlainText", MR->currentIndex() == 1 ? "yes" : "no",
                   WorkingCopy());
    MCTTChange();
    const std::string thumbFile = FieldFileName(ThumbFile);
    if (!thumbFile.empty() && FileIsReadable(thumbFile)) RegenButtonClick();
}

void TFrm::RegenButtonClick() {
    if (LastChosenFile.isEmpty()) {
        // A file chosen there is generated by the browse step itself; fetching it again here
        // would only repeat the same call (and any message it shows).
        ZTPBeforeDialog(1);
        return;
    }
    if (!LoadModule(this, false)) return;
    PFL->setText(LastChosenFile);
    SetStatus("Generating thumbnail...");
    LoadPluginThumbnail(this, ThImg, kWlxGroupTest);
    SetStatus(QString());
}

void TFrm::OnPluginModuleChosen() {
    // The field shows what the file dialog chose; its text maps back to the file's own name.
    std::string path = ExpandEnvRefs(TrimBlanks(DialogPathBytes(ZTP->text().remove(u'"'))));
    if (PathOfFile(path).empty()) path = Paths().programFolder + path;
    PluginModulePath = path;
    if (LoadModule(this, true) && PreviewFrm)
        PreviewFrm->CST->setEnabled(Session(this).Library().ListGetPreviewBitmap != nullptr);
}

void TFrm::OnThumbFileChosen() {
    LastChosenFile = TextCodec::ToUi(FieldFileName(ThumbFile));
    RegenButtonClick();
}

void TFrm::CloseListWindow() {
    Session(this).CloseListWindow();
}
