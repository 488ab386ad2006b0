// SPDX-License-Identifier: MIT
// Construction of the main window's own controls and menus, and the placing of its pages
// (which build their own controls: settings_pages.cpp, group_pages.cpp). Behaviour lives
// elsewhere; this file only places the controls and gives them their names and captions.
#include "app/tfrm.h"

#include "app/control_builders.h"
#include "app/first_frame.h"
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/page_scroll.h"
#include "app/settings_pages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

// The tool bar's icons are the style's, which it looks up in the icon theme and decodes from
// its own pictures in three sizes: several milliseconds of a start. The window's first frame
// shows blanks of the tool bar's icon size in their place, so nothing moves when the icons come
// with the next turn of the event loop, after that frame.
class StyleIconsAfterFirstFrame {
public:
    StyleIconsAfterFirstFrame(QWidget* window, QSize size) : window_(window), blank_(BlankIcon(size)) {}

    void Set(QStyle::StandardPixmap icon, std::function<void(const QIcon&)> set) {
        set(blank_);
        AfterFirstPaint(window_,
                        [icon, set = std::move(set)] { set(QApplication::style()->standardIcon(icon)); });
    }

private:
    QWidget* window_;
    QIcon blank_;
};

QToolButton* ToolButton(StyleIconsAfterFirstFrame* icons, const char* name, const QString& text,
                        const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = Named(new QToolButton, name);
    button->setText(text);
    // The hint is a tool tip only: a status tip would replace the bar's progress and result
    // texts while the pointer rests on the button and leave the bar empty afterwards.
    button->setToolTip(hint);
    icons->Set(icon, [button](const QIcon& shown) { button->setIcon(shown); });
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

// A command's tool-bar face: the caption beside the icon and the hint, kept on its action.
// The hint is a tool tip only, as for every tool button.
void CommandLook(StyleIconsAfterFirstFrame* icons, QAction* command, const QString& iconText,
                 const QString& hint, QStyle::StandardPixmap icon) {
    command->setIconText(iconText);
    command->setToolTip(hint);
    icons->Set(icon, [command](const QIcon& shown) { command->setIcon(shown); });
    // The icon belongs to the tool bar; the menus show their captions alone.
    command->setIconVisibleInMenu(false);
}

// The tool button of a command: it shows the command's action and runs it.
QToolButton* CommandButton(const char* name, QAction* command) {
    auto* button = Named(new QToolButton, name);
    button->setDefaultAction(command);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// A second menu item for `command` under its own caption. It shows the command's key, which
// acts only while its menu is open, so the key keeps one owner in the window; it is enabled
// exactly when the command is, and choosing it runs the command.
QAction* AliasAction(QMenu* menu, const char* name, const QString& caption, QAction* command) {
    QAction* alias = MenuAction(menu, name, caption, command->shortcut());
    alias->setShortcutContext(Qt::WidgetShortcut);
    alias->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::enabledChanged, alias, &QAction::setEnabled);
    QObject::connect(alias, &QAction::triggered, command, [command] { command->trigger(); });
    return alias;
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

    LV = new GroupListView;
    LV->setMinimumWidth(120);
    GroupFilter = new GroupFilterField;
    FindGroup = new QAction(tr("Find Group"), this);
    FindGroup->setObjectName("FindGroup");
    FindGroup->setShortcut(QKeySequence::Find);
    FindGroup->setShortcutContext(Qt::WindowShortcut);
    addAction(FindGroup);
    auto* groups = new QWidget;
    auto* groupsLayout = new QVBoxLayout(groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->setSpacing(2);
    groupsLayout->addWidget(GroupFilter);
    groupsLayout->addWidget(LV);
    LVMenu = Named(new QMenu(this), "LVMenu");
    TEX = MenuAction(LVMenu, "TEX", tr("Test this Group"));
    LVMenu->addSeparator();
    DEX = MenuAction(LVMenu, "DEX", tr("Delete this Group"));

    PC = Named(new QTabWidget, "PC");
    PC->setAccessibleName(tr("Settings pages"));
    Gen = new CommonPage(font());
    EditExt = new GroupPage(*this, Form1, AxCtl, AFForm);
    EditThumb = new ThumbnailPage(font());
    AdvExt = new GroupAdvancedPage;
    AdvCommon = new CommonAdvancedPage;
    PC->addTab(Gen, tr("Common"));
    PC->addTab(EditExt, tr("General"));
    PC->addTab(EditThumb, tr("EditThumb"));
    PC->addTab(AdvExt, tr("Advanced"));
    PC->addTab(AdvCommon, tr("Advanced"));
    // Each page scrolls when the window is short; a screen reader names its area by the page.
    ScrollWhenShort(Gen, tr("Common settings"));
    ScrollWhenShort(EditExt, tr("Group settings"));
    ScrollWhenShort(EditThumb, tr("Thumbnail settings"));
    ScrollWhenShort(AdvExt, tr("Advanced group settings"));
    ScrollWhenShort(AdvCommon, tr("Advanced common settings"));
    // A hidden tab is disabled in the tab bar as well (its page is not), so that no key or
    // wheel step through the tabs brings up a page the view does not show.
    for (QWidget* page :
         {static_cast<QWidget*>(EditExt), static_cast<QWidget*>(EditThumb), static_cast<QWidget*>(AdvExt)}) {
        PC->setTabVisible(PC->indexOf(page), false);
        PC->tabBar()->setTabEnabled(PC->indexOf(page), false);
    }

    Splitter1 = Named(new QSplitter(Qt::Horizontal), "Splitter1");
    Splitter1->setHandleWidth(3);
    Splitter1->addWidget(groups);
    Splitter1->addWidget(PC);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({177, 640});
    setCentralWidget(Splitter1);

    SB = Named(new QStatusBar, "SB");
    setStatusBar(SB);
    BuildCheck();

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
}

void TFrm::BuildMenus() {
    // One action per document command holds its caption, keys, hint and enabled state; the
    // File menu shows it and its tool button takes it as its default action. The window
    // shortcut of each key belongs to that one action.
    StyleIconsAfterFirstFrame shown(this, QSize(16, 16));
    StyleIconsAfterFirstFrame* icons = &shown;
    File1 = Named(menuBar()->addMenu(tr("&File")), "File1");
    Openconfiguration1 =
        MenuAction(File1, "Openconfiguration1", tr("&Open configuration..."), QKeySequence("Ctrl+O"));
    File1->addSeparator();
    SaveConfiguration1 =
        MenuAction(File1, "SaveConfiguration1", tr("&Save Configuration"), QKeySequence("Ctrl+S"));
    SaveConfigurationAs1 = MenuAction(File1, "SaveConfigurationAs1", tr("Save Configuration &As..."),
                                      QKeySequence("Ctrl+Shift+S"));
    ShowChanges = MenuAction(File1, "ShowChanges", tr("Show c&hanges..."));
    RestoreBackup = MenuAction(File1, "RestoreBackup", tr("Restore &backup..."));
    File1->addSeparator();
    Exit1 = MenuAction(File1, "Exit1", tr("E&xit"), QKeySequence("Ctrl+Q"));
    CommandLook(icons, Openconfiguration1, tr("Open"), tr("Open Configuration..."),
                QStyle::SP_DialogOpenButton);
    CommandLook(icons, SaveConfiguration1, tr("Save"), tr("Save Configuration File"),
                QStyle::SP_DialogSaveButton);
    CommandLook(icons, Exit1, tr("Exit"), tr("Exit the Tool"), QStyle::SP_DialogCloseButton);

    // The drop-down menus name the same commands under their own captions: each item stands
    // for its command's action and runs it.
    SaveMenu = Named(new QMenu(this), "SaveMenu");
    Save1 = AliasAction(SaveMenu, "Save1", tr("Save"), SaveConfiguration1);
    SaveAs1 = AliasAction(SaveMenu, "SaveAs1", tr("Save As..."), SaveConfigurationAs1);
    SaveMenu->setDefaultAction(Save1);
    PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
    SaveandClose1 = MenuAction(PopupMenu2, "SaveandClose1", tr("Save and Close"));
    DiscardandExit1 = AliasAction(PopupMenu2, "DiscardandExit1", tr("Discard and Exit"), Exit1);
    // "Discard and Exit" shows no key: Ctrl+Q is the File menu's.
    DiscardandExit1->setShortcut(QKeySequence());
    PopupMenu2->setDefaultAction(DiscardandExit1);

    ToolBar1 = Named(addToolBar(tr("Tools")), "ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16)); // the blanks' size above
    OB = CommandButton("OB", Openconfiguration1);
    SaveCfg = CommandButton("SaveCfg", SaveConfiguration1);
    SaveCfg->setMenu(SaveMenu);
    SaveCfg->setPopupMode(QToolButton::MenuButtonPopup);
    ExitB = CommandButton("ExitB", Exit1);
    ExitB->setMenu(PopupMenu2);
    ExitB->setPopupMode(QToolButton::MenuButtonPopup);
    EGS = ToolButton(icons, "EGS", tr("Common Settings"), tr("Common Settings"),
                     QStyle::SP_FileDialogDetailedView);
    ETS = ToolButton(icons, "ETS", tr("Thumbnail Settings"), tr("Thumbnaili Settings"),
                     QStyle::SP_FileDialogContentsView);
    // Both may be up at once, so they are two checkable buttons, not an exclusive group.
    EGS->setCheckable(true);
    ETS->setCheckable(true);
    NB = ToolButton(icons, "NB", tr("New group"), tr("Create a new group"), QStyle::SP_FileIcon);
    DE = ToolButton(icons, "DE", tr("Delete Group"), tr("Delete the group under cursor"),
                    QStyle::SP_TrashIcon);
    ToolBar1->addWidget(OB);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(SaveCfg);
    ToolBar1->addWidget(ExitB);
    ToolBar1->addWidget(EGS);
    ToolBar1->addWidget(ETS);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(NB);
    ToolBar1->addWidget(DE);
    BuildWindowMenus();
    BuildEditMenu();
}
