// SPDX-License-Identifier: MIT
// Construction of the main window's own controls and menus, and the placing of its pages
// (which build their own controls: settings_pages.cpp, group_pages.cpp). Behaviour lives
// elsewhere; this file only places the controls and gives them their names and captions.
#include "app/tfrm.h"

#include "app/control_builders.h"
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/settings_pages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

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
    Gen = new CommonPage(font());
    EditExt = new GroupPage;
    EditThumb = new ThumbnailPage(font());
    AdvExt = new GroupAdvancedPage;
    AdvCommon = new CommonAdvancedPage;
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
