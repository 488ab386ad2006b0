// Construction of the main window's controls, menus and pages. Behaviour lives elsewhere;
// this file only places the controls and gives them their names, captions and ranges.
#include "app/tfrm.h"

#include "app/font_convert.h"
#include "app/group_list.h"
#include "editing/format_grid.h"
#include "harness/text_thumbnail.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace {

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* Check(const char* name, const QString& caption) {
    return Named(new QCheckBox(caption), name);
}

QSpinBox* Spin(const char* name, int low, int high, int value) {
    auto* spin = Named(new QSpinBox, name);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

QSpinBox* UnlimitedSpin(const char* name, int value) {
    return Spin(name, INT_MIN, INT_MAX, value);
}

QComboBox* List(const char* name, const QStringList& items) {
    auto* box = Named(new QComboBox, name);
    box->addItems(items);
    box->setEditable(false);
    return box;
}

QToolButton* ToolButton(const char* name, const QString& text, const QString& hint,
                        QStyle::StandardPixmap icon) {
    auto* button = Named(new QToolButton, name);
    button->setText(text);
    // The hint is a tool tip only: a status tip would replace the bar's progress and result
    // texts while the pointer rests on the button and leave the bar empty afterwards.
    button->setToolTip(hint);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

QToolButton* BrowseButton(const char* name, const QString& hint) {
    auto* button = Named(new QToolButton, name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    return button;
}

QWidget* Row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    if (stretch) layout->addStretch(1);
    return row;
}

QAction* MenuAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    return action;
}

// The status bar shows the window's own progress and result texts only. No control has a
// status tip, and the empty ones that a menu sends while the pointer moves over its items
// would clear "... saved" from the bar.
class IgnoreStatusTips final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::StatusTip; }
};

} // namespace

void TFrm::BuildUi() {
    setObjectName("Frm");
    resize(820, 600);
    installEventFilter(new IgnoreStatusTips(this));

    BuildMenus();

    LV = new TGroupList;
    LV->setMinimumWidth(120);
    LVMenu = Named(new QMenu(this), "LVMenu");
    TEX = MenuAction(LVMenu, "TEX", "Test this Group");
    TEX->setProperty("tag", 0);
    LVMenu->addSeparator();
    DEX = MenuAction(LVMenu, "DEX", "Delete this Group");

    PC = Named(new QTabWidget, "PC");
    Gen = Named(new QWidget, "Gen");
    EditExt = Named(new QWidget, "EditExt");
    EditThumb = Named(new QWidget, "EditThumb");
    AdvExt = Named(new QWidget, "AdvExt");
    AdvCommon = Named(new QWidget, "AdvCommon");
    BuildCommonPages();
    BuildGroupPages();
    BuildThumbnailPage();
    PC->addTab(Gen, "Common");
    PC->addTab(EditExt, "General");
    PC->addTab(EditThumb, "EditThumb");
    PC->addTab(AdvExt, "Advanced");
    PC->addTab(AdvCommon, "Advanced");
    PC->setTabVisible(PC->indexOf(EditExt), false);
    PC->setTabVisible(PC->indexOf(EditThumb), false);
    PC->setTabVisible(PC->indexOf(AdvExt), false);

    Splitter1 = Named(new QSplitter(Qt::Horizontal), "Splitter1");
    Splitter1->setHandleWidth(3);
    Splitter1->addWidget(LV);
    Splitter1->addWidget(PC);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({177, 640});
    setCentralWidget(Splitter1);

    SB = Named(new QStatusBar, "SB");
    setStatusBar(SB);

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
}

void TFrm::BuildMenus() {
    File1 = Named(menuBar()->addMenu("&File"), "File1");
    Openconfiguration1 =
        MenuAction(File1, "Openconfiguration1", "Open configuration...", QKeySequence("Ctrl+O"));
    File1->addSeparator();
    SaveConfiguration1 =
        MenuAction(File1, "SaveConfiguration1", "Save Configuration", QKeySequence("Ctrl+S"));
    SaveConfigurationAs1 =
        MenuAction(File1, "SaveConfigurationAs1", "Save Configuration As...", QKeySequence("Ctrl+Shift+S"));
    File1->addSeparator();
    Exit1 = MenuAction(File1, "Exit1", "Exit", QKeySequence("Ctrl+Q"));

    // The drop-down menus show the same shortcuts as the File menu; theirs act only while the
    // menu itself is open, so each key has one owner in the window.
    SaveMenu = Named(new QMenu(this), "SaveMenu");
    Save1 = MenuAction(SaveMenu, "Save1", "Save", QKeySequence("Ctrl+S"));
    SaveAs1 = MenuAction(SaveMenu, "SaveAs1", "Save As...", QKeySequence("Ctrl+Shift+S"));
    SaveMenu->setDefaultAction(Save1);
    PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
    SaveandClose1 = MenuAction(PopupMenu2, "SaveandClose1", "Save and Close");
    DiscardandExit1 = MenuAction(PopupMenu2, "DiscardandExit1", "Discard and Exit");
    PopupMenu2->setDefaultAction(DiscardandExit1);
    for (QAction* action : {Save1, SaveAs1})
        action->setShortcutContext(Qt::WidgetShortcut);

    ToolBar1 = Named(addToolBar("Tools"), "ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    OB = ToolButton("OB", "Open", "Open Configuration...", QStyle::SP_DialogOpenButton);
    SaveCfg = ToolButton("SaveCfg", "Save", "Save Configuration File", QStyle::SP_DialogSaveButton);
    SaveCfg->setMenu(SaveMenu);
    SaveCfg->setPopupMode(QToolButton::MenuButtonPopup);
    ExitB = ToolButton("ExitB", "Exit", "Exit the Tool", QStyle::SP_DialogCloseButton);
    ExitB->setMenu(PopupMenu2);
    ExitB->setPopupMode(QToolButton::MenuButtonPopup);
    EGS = ToolButton("EGS", "Common Settings", "Common Settings", QStyle::SP_FileDialogDetailedView);
    ETS = ToolButton("ETS", "Thumbnail Settings", "Thumbnaili Settings", QStyle::SP_FileDialogContentsView);
    EGS->setProperty("tag", 0);
    ETS->setProperty("tag", 1);
    // Both may be up at once, so they are two checkable buttons, not an exclusive group.
    EGS->setCheckable(true);
    ETS->setCheckable(true);
    NB = ToolButton("NB", "New group", "Create a new group", QStyle::SP_FileIcon);
    DE = ToolButton("DE", "Delete Group", "Delete the group under cursor", QStyle::SP_TrashIcon);
    ToolBar1->addWidget(OB);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(SaveCfg);
    ToolBar1->addWidget(ExitB);
    ToolBar1->addWidget(EGS);
    ToolBar1->addWidget(ETS);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(NB);
    ToolBar1->addWidget(DE);
}

void TFrm::BuildCommonPages() {
    // "Common"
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
    VF = Named(new QPushButton("Default"), "VF");
    VF->setProperty("tag", 0);
    // Until a document names one, both font buttons hold the window's own font, so that a
    // store of a document without the font keys writes that font, never an empty face name.
    VFFont = WindowFontValue(font());
    VFTFont = VFFont;
    auto* viewBox = Named(new QGroupBox("&View options"), "ViewBox");
    auto* viewForm = new QFormLayout(viewBox);
    viewForm->addRow(PSL);
    viewForm->addRow(RPS);
    viewForm->addRow(SIP);
    auto* vfLabel = new QLabel("Te&xt viewer Font: ");
    vfLabel->setBuddy(VF);
    viewForm->addRow(vfLabel, VF);

    DT = Spin("DT", 1, 600, 1);
    CFGT = Check("CFGT", "&Copy file with size less than");
    CV = Spin("CV", 1, 1000, 5);
    CV->setEnabled(false);
    CFL = Check("CFL", "Conso&le for files larger than");
    FSV = Spin("FSV", 1, 100000000, 1000);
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

    auto* genLayout = new QVBoxLayout(Gen);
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

    // common "Advanced"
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
    ZTP->setProperty("tag", 0);
    ZTP->setProperty("filter", "filter.wlx|filter.wlx|All files (*.*)|*.*");
    ZTPButton = BrowseButton("ZTPButton", QString());
    auto* advLayout = new QVBoxLayout(AdvCommon);
    advLayout->addWidget(advMisc);
    advLayout->addWidget(disableBox);
    auto* pluginRow = new QHBoxLayout;
    pluginRow->addWidget(new QLabel("Tavolux Plugin is : "));
    pluginRow->addWidget(ZTP, 1);
    pluginRow->addWidget(ZTPButton);
    advLayout->addLayout(pluginRow);
    advLayout->addStretch(1);
}

void TFrm::BuildGroupPages() {
    // "General"
    Ext = Named(new QLineEdit, "Ext");
    Exts = List("Exts", {});
    PUBE = Named(new QPushButton("&Pickup..."), "PUBE");
    PUBE->setProperty("tag", -1);
    CData = Named(new QGroupBox("Common"), "CData");
    auto* cdataForm = new QFormLayout(CData);
    cdataForm->addRow("Extensions:", Ext);
    cdataForm->addRow("&Borrow settings from: ", Row({Exts, PUBE}));

    Pattern = Named(new QPlainTextEdit, "Pattern");
    Pattern->setMaximumHeight(70);
    PUB = Named(new QPushButton("P&ickup..."), "PUB");
    PUB->setProperty("tag", 0);
    HS = UnlimitedSpin("HS", 1024);
    Res = UnlimitedSpin("Res", 100);
    PCount = Named(new QLineEdit, "PCount");
    FT = List("FT", {"No fit", "Fit to window", "Fit to window width", "Fit to window height"});
    DWE = UnlimitedSpin("DWE", 0);
    DHE = UnlimitedSpin("DHE", 0);
    GenE = Named(new QGroupBox("General settings for file"), "GenE");
    auto* genGrid = new QGridLayout(GenE);
    genGrid->addWidget(new QLabel("Pattern:"), 0, 0);
    genGrid->addWidget(Pattern, 0, 1, 1, 3);
    genGrid->addWidget(PUB, 0, 4);
    genGrid->addWidget(new QLabel("Header Size:"), 1, 0);
    genGrid->addWidget(Row({HS, new QLabel("bytes")}), 1, 1);
    genGrid->addWidget(new QLabel("Resolution"), 1, 2);
    genGrid->addWidget(Res, 1, 3);
    genGrid->addWidget(new QLabel("Page count:"), 2, 0);
    genGrid->addWidget(PCount, 2, 1);
    genGrid->addWidget(new QLabel("Image fit type:"), 2, 2);
    genGrid->addWidget(FT, 2, 3);
    genGrid->addWidget(new QLabel("Default width"), 3, 0);
    genGrid->addWidget(Row({DWE, new QLabel("px")}), 3, 1);
    genGrid->addWidget(new QLabel("Default height"), 3, 2);
    genGrid->addWidget(Row({DHE, new QLabel("px")}), 3, 3);

    SE = Named(new QPushButton("Set it!"), "SE");
    SE->setVisible(false);
    FS = new TFormatGrid;
    FLB = Named(new QGroupBox("Format Lines"), "FLB");
    auto* flbLayout = new QVBoxLayout(FLB);
    flbLayout->addWidget(FS);

    auto* editLayout = new QVBoxLayout(EditExt);
    auto* top = new QHBoxLayout;
    top->addWidget(CData, 1);
    top->addWidget(SE);
    editLayout->addLayout(top);
    editLayout->addWidget(GenE);
    editLayout->addWidget(FLB, 1);

    // group "Advanced"
    PTT = List("PTT", {"Default", "Image", "HTML", "TXT"});
    auto* thumbBox = Named(new QGroupBox("Thumbnails"), "ThumbBox");
    auto* thumbForm = new QFormLayout(thumbBox);
    thumbForm->addRow("Preferred thumb type for this extension: ", PTT);
    DFTE = Check("DFTE", "DIsable Fulltext Search for this extension");
    DTE = Check("DTE", "Disable thumbnail generation for this section");
    DVE = Check("DVE", "Disable viewer for this section");
    auto* disableBox = Named(new QGroupBox("Disable features"), "GroupDisableBox");
    auto* disableLayout = new QVBoxLayout(disableBox);
    disableLayout->addWidget(DFTE);
    disableLayout->addWidget(DTE);
    disableLayout->addWidget(DVE);
    auto* advLayout = new QVBoxLayout(AdvExt);
    advLayout->addWidget(thumbBox);
    advLayout->addWidget(disableBox);
    advLayout->addStretch(1);
}

void TFrm::BuildThumbnailPage() {
    MCTT = UnlimitedSpin("MCTT", 0);
    MSTT = UnlimitedSpin("MSTT", 0);
    ZHT = UnlimitedSpin("ZHT", 0);
    auto* options = Named(new QGroupBox("Options"), "OptionsBox");
    auto* optionsForm = new QFormLayout(options);
    optionsForm->addRow("Chars to generate text thumbnails: from text: ", MCTT);
    optionsForm->addRow("Read only this amount of KB for plain textt:", MSTT);
    optionsForm->addRow("Zoom % for HTML thumbnail generation:", ZHT);

    VFT = Named(new QPushButton("Default"), "VFT");
    VFT->setProperty("tag", 1);
    VFT->setFont(ToQFont(VFTFont, font()));
    AA = Check("AA", "Antialiasing ON");
    DCF =
        List("DCF", {"Device dependent (Default)", "4 bit", "8 bit", "15 bit", "16 bit", "24 bit", "32 bit"});
    RE = Named(new QTextEdit, "RE");
    RE->setAcceptRichText(false);
    RE->setFixedSize(297, 82);
    RE->setStyleSheet("QTextEdit { background: white; }");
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
    ThumbFile->setProperty("tag", 1);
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

    auto* layout = new QVBoxLayout(EditThumb);
    layout->addWidget(options);
    layout->addWidget(plain);
    layout->addWidget(example);
    layout->addStretch(1);
}
