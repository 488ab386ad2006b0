// SPDX-License-Identifier: MIT
// The common and thumbnail pages: their controls, placed and named, the binding of the
// controls to the common settings through the key table, and the pages' handlers.
#include "app/settings_pages.h"

#include "app/control_builders.h"
#include "app/font_convert.h"
#include "app/text_bridge.h"
#include "editing/file_field_browse.h"
#include "harness/text_thumbnail.h"
#include "harness/thumb_image.h"
#include "qt_adapters/dialog_path.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/path_completion.h"
#include "support/environment.h"
#include "support/paths.h"
#include "support/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kExampleSize(96, 96);
// The file dialogs' filters, shown in the user's language by the browse step.
const char* const kPluginFilter = QT_TRANSLATE_NOOP(
    "BrowseField",
    "filter.wlx|filter.wlx|Plugin modules (*.wlx;*.wlx64;*.so)|*.wlx;*.wlx64;*.so|All files (*.*)|*.*");
const char* const kThumbFileFilter = QT_TRANSLATE_NOOP("BrowseField", "All files(*.*)|*.*");

// Leaving a field for another control of the window; a pop-up (the completion list) or another
// window taking the focus is not leaving it.
bool FieldLeft(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// The file name a file-name field holds: its text without the double quotes that a name with
// a blank is shown in, and without outer blanks.
std::string FieldFileName(const QLineEdit* field) {
    return TrimBlanks(DialogPathBytes(field->text().remove(u'"')));
}

int ItemIndex(const QComboBox* box, int index) {
    return index >= 0 && index < box->count() ? index : -1;
}

// The key table's field a control binds, or an empty name for a control it does not bind.
std::string BoundField(const QWidget* control) {
    const std::string name = control->objectName().toStdString();
    return FindCommonKey(name) ? name : std::string();
}

} // namespace

FontValue FontValueButton::ValueIn(const TextCodec& codec) const {
    FontValue value = Value;
    if (!(codec == Codec)) value.Name = codec.FromUi(Codec.ToUi(Value.Name));
    return value;
}

void KeyBoundPage::Show(const CommonSettings& s, const TextCodec& codec) {
    codec_ = codec;
    for (QWidget* control : findChildren<QWidget*>()) {
        const std::string field = BoundField(control);
        if (field.empty()) continue;
        const QSignalBlocker blocker(control);
        if (auto* button = qobject_cast<FontValueButton*>(control)) {
            button->Value = *FontOf(s, field);
            button->Codec = codec;
            button->setText(Ui(codec, *CaptionOf(s, field)));
            // The caption in its own font.
            button->setFont(ToQFont(button->Value, window()->font(), codec));
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setChecked(*FlagOf(s, field));
        } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            spin->setValue(*NumberOf(s, field));
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(Ui(codec, *TextOf(s, field)));
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            list->setCurrentIndex(ItemIndex(list, *NumberOf(s, field)));
        }
    }
}

void KeyBoundPage::Collect(CommonSettings& s, const TextCodec& codec) const {
    for (const QWidget* control : findChildren<QWidget*>()) {
        const std::string field = BoundField(control);
        if (field.empty()) continue;
        if (auto* button = qobject_cast<const FontValueButton*>(control)) {
            *FontOf(s, field) = button->ValueIn(codec);
            *CaptionOf(s, field) = Bytes(codec, button->text());
        } else if (auto* box = qobject_cast<const QCheckBox*>(control)) {
            *FlagOf(s, field) = box->isChecked();
        } else if (auto* spin = qobject_cast<const QSpinBox*>(control)) {
            *NumberOf(s, field) = spin->value();
        } else if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
            *TextOf(s, field) = Bytes(codec, edit->text());
        } else if (auto* list = qobject_cast<const QComboBox*>(control)) {
            *NumberOf(s, field) = list->currentIndex();
        }
    }
}

std::optional<QFont> KeyBoundPage::ChooseFont(FontValueButton* button, const QFont& example) {
    FontValue& value = button->Value;
    const QFont initial = ToQFont(value, example, button->Codec);
    const std::optional<Dialogs::FontChoice> choice =
        Dialogs::Instance().Font(window(), initial, ToQColor(value.Color), tr("Font"));
    if (!choice) return std::nullopt;
    const QFont& chosen = choice->font;
    value = FromQFont(chosen, button->ValueIn(codec_), codec_);
    // A colour the user did not pick stays as the file had it, a system colour included.
    if (choice->colour) value.Color = FromQColor(*choice->colour);
    button->Codec = codec_;
    // The button and the example show the font as it is stored (whole points), so a size such
    // as 10.5 is rounded once, alike in the caption, in RE and in the drawn example.
    const QFont stored = ToQFont(value, chosen, codec_);
    button->setText(chosen.family());
    button->setFont(stored);
    return stored;
}

CommonPage::CommonPage(const QFont& windowFont) {
    setObjectName("Gen");
    LT = List("LT", {tr("Disabled"), tr("Brief"), tr("Detail"), tr("All (Log everything)")});
    ODS = Check("ODS", tr("Use OutputDebugString Windows API"));
    ODS->setChecked(true);
    auto* logBox = Named(new QGroupBox(tr("&Logging options")), "LogBox");
    auto* logForm = new QFormLayout(logBox);
    logForm->addRow(tr("Logging type"), LT);
    logForm->addRow(ODS);

    PSL = Check("PSL", tr("&Use Page Selector's buttons to load next/prev. pages"));
    RPS = Check("RPS", tr("Reverse Page Selector buttons"));
    SIP = Check("SIP", tr("Immediately open Lister window on file opening"));
    // The font buttons' caption is a value of the file (its font caption keys): never translated.
    VF = Named(new FontValueButton("Default"), "VF");
    // Until a document names one, both font buttons hold the window's own font, so that a
    // store of a document without the font keys writes that font, never an empty face name.
    VF->Value = WindowFontValue(windowFont, VF->Codec);
    auto* viewBox = Named(new QGroupBox(tr("&View options")), "ViewBox");
    auto* viewForm = new QFormLayout(viewBox);
    viewForm->addRow(PSL);
    viewForm->addRow(RPS);
    viewForm->addRow(SIP);
    auto* vfLabel = new QLabel(tr("Te&xt viewer Font: "));
    vfLabel->setBuddy(VF);
    // The button's caption is the font it holds; a screen reader names it by its label.
    VF->setAccessibleName(tr("Text viewer Font"));
    viewForm->addRow(vfLabel, VF);

    DT = KeySpin("DT", 1);
    CFGT = Check("CFGT", tr("&Copy file with size less than"));
    CV = KeySpin("CV", 5);
    CV->setEnabled(false);
    CFL = Check("CFL", tr("Conso&le for files larger than"));
    FSV = KeySpin("FSV", 1000);
    FSV->setEnabled(false);
    // The two limits stand between their check box and their unit: named by what they limit.
    CV->setAccessibleName(tr("Size limit for copying to Temp (Mb)"));
    FSV->setAccessibleName(tr("Size limit for the console (Kb)"));
    PDFD = Check("PDFD", tr("Disable ActiveX when viewing files"));
    auto* miscBox = Named(new QGroupBox(tr("Miscellaneous")), "MiscBox");
    auto* miscGrid = new QVBoxLayout(miscBox);
    miscGrid->addWidget(
        Row({Buddy(tr("Default timeout for applications is"), DT), DT, new QLabel(tr("minutes"))}));
    miscGrid->addWidget(Row({CFGT, CV, new QLabel(tr("Mb to Temp"))}));
    miscGrid->addWidget(Row({CFL, FSV, new QLabel(tr("Kb"))}));
    miscGrid->addWidget(PDFD);

    TccVar = Named(new QLabel(tr("TCC Path:")), "TccVar");
    TCP = Named(new QLineEdit, "TCP");
    TCPButton = BrowseButton("TCPButton", tr("Click to select TC Path folder"));
    TCP->setToolTip(tr("Click to select TC Path folder"));
    TccVar->setBuddy(TCP);
    NFT = Named(new QLabel, "NFT");

    auto* genLayout = new QVBoxLayout(this);
    genLayout->addWidget(logBox);
    genLayout->addWidget(viewBox);
    genLayout->addWidget(miscBox);
    auto* tcRow = new QHBoxLayout;
    tcRow->addWidget(TccVar);
    tcRow->addWidget(TCP, 1);
    tcRow->addWidget(TCPButton);
    genLayout->addLayout(tcRow);
    genLayout->addWidget(NFT);
    genLayout->addStretch(1);

    connect(CFGT, &QCheckBox::toggled, this, &CommonPage::CFGTClick);
    connect(CFL, &QCheckBox::toggled, this, &CommonPage::CFLClick);
    connect(VF, &QPushButton::clicked, this, &CommonPage::VFClick);
    connect(TCPButton, &QToolButton::clicked, this, &CommonPage::TCPBeforeDialog);
    TCP->installEventFilter(this);
    EnablePathCompletion(TCP, true);
}

void CommonPage::Show(const CommonSettings& settings, const TextCodec& codec) {
    KeyBoundPage::Show(settings, codec);
    // The load blocked the check boxes' signals.
    CFGTClick();
    CFLClick();
}

void CommonPage::ShowHostPath(const std::string& hostPath) {
    TCP->setText(PathText(hostPath));
}

void CommonPage::ShowStartedFromHost(bool fromHost) {
    NFT->setText(fromHost ? tr("Tool was started from within TC")
                          : tr("The tool was not started from within TC"));
}

void CommonPage::CFGTClick() {
    CV->setEnabled(CFGT->isChecked());
}

void CommonPage::CFLClick() {
    FSV->setEnabled(CFL->isChecked());
}

void CommonPage::VFClick() {
    ChooseFont(VF, VF->font());
}

void CommonPage::TCPExit() {
    Q_EMIT hostPathLeft(PathBytes(TCP->text()));
}

void CommonPage::TCPBeforeDialog() {
    const QString start = PathText(ExpandEnvRefs(PathBytes(TCP->text())));
    const QString chosen =
        Dialogs::Instance().Folder(window(), tr("Select folder"), tr("Please select TCC path"), start);
    if (!chosen.isEmpty()) TCP->setText(chosen);
}

bool CommonPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TCP && FieldLeft(event)) TCPExit();
    return KeyBoundPage::eventFilter(watched, event);
}

CommonAdvancedPage::CommonAdvancedPage() {
    setObjectName("AdvCommon");
    AP = Named(new QLineEdit, "AP");
    MCV = Named(new QLineEdit, "MCV");
    SNIA = Check("SNIA", tr("Switch to next available converter if empty doc is returned"));
    IsE = Check("IsE", tr("Ignore Script Errors in IE Mode"));
    auto* advMisc = Named(new QGroupBox(tr("MIscellaneous settings")), "AdvMiscBox");
    auto* advForm = new QFormLayout(advMisc);
    advForm->addRow(tr("Append Path with: "), AP);
    advForm->addRow(tr("HTML Match color values: "), MCV);
    advForm->addRow(SNIA);
    advForm->addRow(IsE);
    DFTSP = Check("DFTSP", tr("Disable Fulltext Search feature"));
    DTG = Check("DTG", tr("Disable Thumbnails Generation "));
    DV = Check("DV", tr("Disable Viewer mode for Plugin"));
    auto* disableBox = Named(new QGroupBox(tr("Disable features")), "DisableBox");
    auto* disableLayout = new QVBoxLayout(disableBox);
    disableLayout->addWidget(DFTSP);
    disableLayout->addWidget(DTG);
    disableLayout->addWidget(DV);
    ZTP = Named(new QLineEdit("filter.wlx"), "ZTP");
    ZTP->setProperty("filter", "filter.wlx|filter.wlx|All files (*.*)|*.*");
    ZTPButton = BrowseButton("ZTPButton", QString());
    ZTPButton->setAccessibleName(tr("Select Plugin Module"));
    auto* advLayout = new QVBoxLayout(this);
    advLayout->addWidget(advMisc);
    advLayout->addWidget(disableBox);
    auto* pluginRow = new QHBoxLayout;
    pluginRow->addWidget(Buddy(tr("Tavolux Plugin is : "), ZTP));
    pluginRow->addWidget(ZTP, 1);
    pluginRow->addWidget(ZTPButton);
    advLayout->addLayout(pluginRow);
    advLayout->addStretch(1);

    connect(ZTPButton, &QToolButton::clicked, this, &CommonAdvancedPage::ZTPBeforeDialog);
    ZTP->installEventFilter(this);
    EnablePathCompletion(ZTP, false);
}

void CommonAdvancedPage::ShowPluginModule(const QString& path) {
    ZTP->setText(path);
}

void CommonAdvancedPage::ZTPExit() {
    Q_EMIT pluginFieldLeft(DialogPathBytes(ZTP->text()));
}

void CommonAdvancedPage::ZTPBeforeDialog() {
    if (BrowseFileField(ZTP, BrowseField::PluginModule, QString(), QString(), kPluginFilter))
        OnPluginModuleChosen();
}

void CommonAdvancedPage::OnPluginModuleChosen() {
    // The field shows what the file dialog chose; its text maps back to the file's own name.
    Q_EMIT pluginModuleChosen(FieldFileName(ZTP));
}

bool CommonAdvancedPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ZTP && FieldLeft(event)) ZTPExit();
    return KeyBoundPage::eventFilter(watched, event);
}

ThumbnailPage::ThumbnailPage(const QFont& windowFont) {
    setObjectName("EditThumb");
    MCTT = KeySpin("MCTT", 0);
    MSTT = KeySpin("MSTT", 0);
    ZHT = KeySpin("ZHT", 0);
    auto* options = Named(new QGroupBox(tr("Options")), "OptionsBox");
    auto* optionsForm = new QFormLayout(options);
    optionsForm->addRow(tr("Chars to generate text thumbnails: from text: "), MCTT);
    optionsForm->addRow(tr("Read only this amount of KB for plain textt:"), MSTT);
    optionsForm->addRow(tr("Zoom % for HTML thumbnail generation:"), ZHT);

    VFT = Named(new FontValueButton("Default"), "VFT");
    VFT->Value = WindowFontValue(windowFont, VFT->Codec);
    VFT->setFont(ToQFont(VFT->Value, windowFont, VFT->Codec));
    AA = Check("AA", tr("Antialiasing ON"));
    DCF = List("DCF", {tr("Device dependent (Default)"), tr("4 bit"), tr("8 bit"), tr("15 bit"), tr("16 bit"),
                       tr("24 bit"), tr("32 bit")});
    RE = Named(new QTextEdit, "RE");
    RE->setAcceptRichText(false);
    RE->setFixedSize(297, 82);
    // The box takes the palette's colours for text fields, not a fixed white background: under
    // a dark palette a white background would carry the palette's light text, white on white.
    QStringList sampleLines;
    for (const char* line : kSampleThumbnailLines)
        sampleLines << QString::fromLatin1(line);
    RE->setPlainText(sampleLines.join(QLatin1Char('\n')));
    MR = List("MR", {tr("Standard"), tr("Wrapped")});
    TI = Named(new QLabel, "TI");
    TI->setFixedSize(96, 96);
    auto* plain = Named(new QGroupBox(tr("Plain Text Thumbnails")), "PlainTextBox");
    auto* plainGrid = new QGridLayout(plain);
    auto* vftLabel = new QLabel(tr("Te&xt Font: "));
    vftLabel->setBuddy(VFT);
    VFT->setAccessibleName(tr("Text Font"));
    plainGrid->addWidget(vftLabel, 0, 0);
    plainGrid->addWidget(VFT, 0, 1);
    plainGrid->addWidget(AA, 0, 2);
    plainGrid->addWidget(Buddy(tr("Default color format"), DCF), 1, 0);
    plainGrid->addWidget(DCF, 1, 1, 1, 2);
    plainGrid->addWidget(RE, 2, 0, 1, 3);
    plainGrid->addWidget(Buddy(tr("Plain text \nrepresentation:"), MR), 3, 0);
    RE->setAccessibleName(tr("Sample text"));
    plainGrid->addWidget(MR, 3, 1);
    plainGrid->addWidget(new QLabel(tr("Thumbnail Example:")), 0, 3);
    plainGrid->addWidget(TI, 1, 3, 2, 1);

    ThumbFile = Named(new QLineEdit, "ThumbFile");
    ThumbFile->setProperty("filter", "All files(*.*)|*.*");
    ThumbFileButton = BrowseButton("ThumbFileButton", QString());
    ThumbFileButton->setAccessibleName(tr("Open a file for thumbnail preview"));
    RegenButton = Named(new QPushButton(tr("Generate")), "RegenButton");
    PFL = Named(new QLabel(tr("Preview File has not yet been selected")), "PFL");
    PFL->setFixedSize(350, 64);
    PFL->setWordWrap(true);
    ThImg = Named(new QLabel, "ThImg");
    ThImg->setFixedSize(96, 96);
    auto* example = Named(new QGroupBox(tr("Thumbnail example")), "ThumbExampleBox");
    auto* exampleGrid = new QGridLayout(example);
    exampleGrid->addWidget(Buddy(tr("File to preview: "), ThumbFile), 0, 0);
    exampleGrid->addWidget(ThumbFile, 0, 1);
    exampleGrid->addWidget(ThumbFileButton, 0, 2);
    exampleGrid->addWidget(RegenButton, 1, 1, Qt::AlignLeft);
    exampleGrid->addWidget(PFL, 2, 0, 1, 3);
    exampleGrid->addWidget(new QLabel(tr("Thumbnail Example:")), 0, 3);
    exampleGrid->addWidget(ThImg, 1, 3, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(plain);
    layout->addWidget(example);
    layout->addStretch(1);

    connect(VFT, &QPushButton::clicked, this, &ThumbnailPage::VFClick);
    connect(MCTT, &QSpinBox::valueChanged, this, &ThumbnailPage::MCTTChange);
    connect(RE, &QTextEdit::textChanged, this, &ThumbnailPage::MCTTChange);
    // By `clicked` and `activated`, the user's actions: a load sets these controls without
    // storing them again.
    connect(AA, &QCheckBox::clicked, this, &ThumbnailPage::AAClick);
    connect(DCF, &QComboBox::activated, this, &ThumbnailPage::DCFChange);
    connect(MR, &QComboBox::activated, this, &ThumbnailPage::MRChange);
    connect(RegenButton, &QPushButton::clicked, this, &ThumbnailPage::RegenButtonClick);
    connect(ThumbFileButton, &QToolButton::clicked, this, &ThumbnailPage::ZTPBeforeDialog);
    EnablePathCompletion(ThumbFile, false);
}

void ThumbnailPage::Show(const CommonSettings& settings, const TextCodec& codec) {
    const bool fontChanged = !(settings.VFT == VFT->Value && codec == VFT->Codec);
    KeyBoundPage::Show(settings, codec);
    if (fontChanged) {
        const QSignalBlocker blocker(RE);
        RE->setFont(ToQFont(VFT->Value, RE->font(), codec));
    }
}

void ThumbnailPage::MCTTChange() {
    if (!requests_) return;
    const TextThumbSettings settings = requests_->ExampleSettings();
    ClearThumbPicture(TI);
    SetThumbPicture(TI, DrawTextThumbnail(Codec().FromUi(RE->toPlainText()), kExampleSize,
                                          VFT->ValueIn(Codec()), settings, Codec()));
}

void ThumbnailPage::VFClick() {
    const std::optional<QFont> stored = ChooseFont(VFT, RE->font());
    if (!stored) return;
    RE->setFont(*stored);
    MCTTChange();
}

bool ThumbnailPage::ThumbnailKeyStored(ThumbnailKey key, int value) {
    if (!requests_) return false;
    if (requests_->StoreThumbnailKey(key, value)) return true;
    // No store writes these keys later, so the control goes back to what the working copy
    // holds; the other controls of the page keep their edits.
    CommonSettings shown;
    Collect(shown, Codec());
    const CommonSettings stored = requests_->StoredThumbnailKeys(shown);
    shown.AA = stored.AA;
    shown.DCF = stored.DCF;
    shown.MR = stored.MR;
    Show(shown, Codec());
    requests_->ReportThumbnailKeyNotStored();
    return false;
}

void ThumbnailPage::AAClick() {
    if (ThumbnailKeyStored(ThumbnailKey::Antialiasing, AA->isChecked() ? 1 : 0)) MCTTChange();
}

void ThumbnailPage::DCFChange() {
    if (ThumbnailKeyStored(ThumbnailKey::ColorFormat, DCF->currentIndex())) MCTTChange();
}

void ThumbnailPage::MRChange() {
    if (!ThumbnailKeyStored(ThumbnailKey::TextRepresentation, MR->currentIndex())) return;
    MCTTChange();
    const std::string thumbFile = FieldFileName(ThumbFile);
    if (!thumbFile.empty() && FileIsReadable(thumbFile)) RegenButtonClick();
}

void ThumbnailPage::RegenButtonClick() {
    if (!requests_ || !requests_->PluginIdle()) return;
    if (requests_->ChosenFile().isEmpty()) {
        // A file chosen there is generated by the browse step itself; fetching it again here
        // would only repeat the same call (and any message it shows).
        ZTPBeforeDialog();
        return;
    }
    requests_->GeneratePluginExample(PFL, ThImg);
}

// The browse step of the example's file field (the same step as the module field's).
void ThumbnailPage::ZTPBeforeDialog() {
    const auto chosen =
        BrowseFileField(ThumbFile, BrowseField::ThumbFile, QString(), QString(), kThumbFileFilter);
    if (!chosen || !requests_) return;
    requests_->SetChosenFile(*chosen);
    OnThumbFileChosen();
}

void ThumbnailPage::OnThumbFileChosen() {
    if (!requests_) return;
    requests_->SetChosenFile(PathText(FieldFileName(ThumbFile)));
    RegenButtonClick();
}
