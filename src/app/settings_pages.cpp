// SPDX-License-Identifier: MIT
// The common and thumbnail pages: their controls, placed and named, and the binding of the
// controls to the common settings through the key table.
#include "app/settings_pages.h"

#include "app/control_builders.h"
#include "app/font_convert.h"
#include "app/text_bridge.h"
#include "harness/text_thumbnail.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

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

CommonPage::CommonPage(const QFont& windowFont) {
    setObjectName("Gen");
    LT = List("LT", {"Disabled", "Brief", "Detail", "All (Log everything)"});
    ODS = Check("ODS", "Use OutputDebugString Windows API");
    ODS->setChecked(true);
    auto* logBox = Named(new QGroupBox("&Logging options"), "LogBox");
    auto* logForm = new QFormLayout(logBox);
    logForm->addRow("Logging type", LT);
    logForm->addRow(ODS);

    PSL = Check("PSL", "&Use Page Selector's buttons to load next/prev. pages");
    RPS = Check("RPS", "Reverse Page Selector buttons");
    SIP = Check("SIP", "Immediately open Lister window on file opening");
    VF = Named(new FontValueButton("Default"), "VF");
    // Until a document names one, both font buttons hold the window's own font, so that a
    // store of a document without the font keys writes that font, never an empty face name.
    VF->Value = WindowFontValue(windowFont, VF->Codec);
    auto* viewBox = Named(new QGroupBox("&View options"), "ViewBox");
    auto* viewForm = new QFormLayout(viewBox);
    viewForm->addRow(PSL);
    viewForm->addRow(RPS);
    viewForm->addRow(SIP);
    auto* vfLabel = new QLabel("Te&xt viewer Font: ");
    vfLabel->setBuddy(VF);
    viewForm->addRow(vfLabel, VF);

    DT = KeySpin("DT", 1);
    CFGT = Check("CFGT", "&Copy file with size less than");
    CV = KeySpin("CV", 5);
    CV->setEnabled(false);
    CFL = Check("CFL", "Conso&le for files larger than");
    FSV = KeySpin("FSV", 1000);
    FSV->setEnabled(false);
    PDFD = Check("PDFD", "Disable ActiveX when viewing files");
    auto* miscBox = Named(new QGroupBox("Miscellaneous"), "MiscBox");
    auto* miscGrid = new QVBoxLayout(miscBox);
    miscGrid->addWidget(Row({new QLabel("Default timeout for applications is"), DT, new QLabel("minutes")}));
    miscGrid->addWidget(Row({CFGT, CV, new QLabel("Mb to Temp")}));
    miscGrid->addWidget(Row({CFL, FSV, new QLabel("Kb")}));
    miscGrid->addWidget(PDFD);

    TccVar = Named(new QLabel("TCC Path:"), "TccVar");
    TCP = Named(new QLineEdit, "TCP");
    TCPButton = BrowseButton("TCPButton", "Click to select TC Path folder");
    TCP->setToolTip("Click to select TC Path folder");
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
}

CommonAdvancedPage::CommonAdvancedPage() {
    setObjectName("AdvCommon");
    AP = Named(new QLineEdit, "AP");
    MCV = Named(new QLineEdit, "MCV");
    SNIA = Check("SNIA", "Switch to next available converter if empty doc is returned");
    IsE = Check("IsE", "Ignore Script Errors in IE Mode");
    auto* advMisc = Named(new QGroupBox("MIscellaneous settings"), "AdvMiscBox");
    auto* advForm = new QFormLayout(advMisc);
    advForm->addRow("Append Path with: ", AP);
    advForm->addRow("HTML Match color values: ", MCV);
    advForm->addRow(SNIA);
    advForm->addRow(IsE);
    DFTSP = Check("DFTSP", "Disable Fulltext Search feature");
    DTG = Check("DTG", "Disable Thumbnails Generation ");
    DV = Check("DV", "Disable Viewer mode for Plugin");
    auto* disableBox = Named(new QGroupBox("Disable features"), "DisableBox");
    auto* disableLayout = new QVBoxLayout(disableBox);
    disableLayout->addWidget(DFTSP);
    disableLayout->addWidget(DTG);
    disableLayout->addWidget(DV);
    ZTP = Named(new QLineEdit("filter.wlx"), "ZTP");
    ZTP->setProperty("filter", "filter.wlx|filter.wlx|All files (*.*)|*.*");
    ZTPButton = BrowseButton("ZTPButton", QString());
    auto* advLayout = new QVBoxLayout(this);
    advLayout->addWidget(advMisc);
    advLayout->addWidget(disableBox);
    auto* pluginRow = new QHBoxLayout;
    pluginRow->addWidget(new QLabel("Tavolux Plugin is : "));
    pluginRow->addWidget(ZTP, 1);
    pluginRow->addWidget(ZTPButton);
    advLayout->addLayout(pluginRow);
    advLayout->addStretch(1);
}

ThumbnailPage::ThumbnailPage(const QFont& windowFont) {
    setObjectName("EditThumb");
    MCTT = KeySpin("MCTT", 0);
    MSTT = KeySpin("MSTT", 0);
    ZHT = KeySpin("ZHT", 0);
    auto* options = Named(new QGroupBox("Options"), "OptionsBox");
    auto* optionsForm = new QFormLayout(options);
    optionsForm->addRow("Chars to generate text thumbnails: from text: ", MCTT);
    optionsForm->addRow("Read only this amount of KB for plain textt:", MSTT);
    optionsForm->addRow("Zoom % for HTML thumbnail generation:", ZHT);

    VFT = Named(new FontValueButton("Default"), "VFT");
    VFT->Value = WindowFontValue(windowFont, VFT->Codec);
    VFT->setFont(ToQFont(VFT->Value, windowFont, VFT->Codec));
    AA = Check("AA", "Antialiasing ON");
    DCF =
        List("DCF", {"Device dependent (Default)", "4 bit", "8 bit", "15 bit", "16 bit", "24 bit", "32 bit"});
    RE = Named(new QTextEdit, "RE");
    RE->setAcceptRichText(false);
    RE->setFixedSize(297, 82);
    // The box takes the palette's colours for text fields, not a fixed white background: under
    // a dark palette a white background would carry the palette's light text, white on white.
    QStringList sampleLines;
    for (const char* line : kSampleThumbnailLines)
        sampleLines << QString::fromLatin1(line);
    RE->setPlainText(sampleLines.join(QLatin1Char('\n')));
    MR = List("MR", {"Standard", "Wrapped"});
    TI = Named(new QLabel, "TI");
    TI->setFixedSize(96, 96);
    auto* plain = Named(new QGroupBox("Plain Text Thumbnails"), "PlainTextBox");
    auto* plainGrid = new QGridLayout(plain);
    auto* vftLabel = new QLabel("Te&xt Font: ");
    vftLabel->setBuddy(VFT);
    plainGrid->addWidget(vftLabel, 0, 0);
    plainGrid->addWidget(VFT, 0, 1);
    plainGrid->addWidget(AA, 0, 2);
    plainGrid->addWidget(new QLabel("Default color format"), 1, 0);
    plainGrid->addWidget(DCF, 1, 1, 1, 2);
    plainGrid->addWidget(RE, 2, 0, 1, 3);
    plainGrid->addWidget(new QLabel("Plain text \nrepresentation:"), 3, 0);
    plainGrid->addWidget(MR, 3, 1);
    plainGrid->addWidget(new QLabel("Thumbnail Example:"), 0, 3);
    plainGrid->addWidget(TI, 1, 3, 2, 1);

    ThumbFile = Named(new QLineEdit, "ThumbFile");
    ThumbFile->setProperty("filter", "All files(*.*)|*.*");
    ThumbFileButton = BrowseButton("ThumbFileButton", QString());
    RegenButton = Named(new QPushButton("Generate"), "RegenButton");
    PFL = Named(new QLabel("Preview File has not yet been selected"), "PFL");
    PFL->setFixedSize(350, 64);
    PFL->setWordWrap(true);
    ThImg = Named(new QLabel, "ThImg");
    ThImg->setFixedSize(96, 96);
    auto* example = Named(new QGroupBox("Thumbnail example"), "ThumbExampleBox");
    auto* exampleGrid = new QGridLayout(example);
    exampleGrid->addWidget(new QLabel("File to preview: "), 0, 0);
    exampleGrid->addWidget(ThumbFile, 0, 1);
    exampleGrid->addWidget(ThumbFileButton, 0, 2);
    exampleGrid->addWidget(RegenButton, 1, 1, Qt::AlignLeft);
    exampleGrid->addWidget(PFL, 2, 0, 1, 3);
    exampleGrid->addWidget(new QLabel("Thumbnail Example:"), 0, 3);
    exampleGrid->addWidget(ThImg, 1, 3, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(plain);
    layout->addWidget(example);
    layout->addStretch(1);
}

void ThumbnailPage::Show(const CommonSettings& settings, const TextCodec& codec) {
    const bool fontChanged = !(settings.VFT == VFT->Value && codec == VFT->Codec);
    KeyBoundPage::Show(settings, codec);
    if (fontChanged) {
        const QSignalBlocker blocker(RE);
        RE->setFont(ToQFont(VFT->Value, RE->font(), codec));
    }
}
