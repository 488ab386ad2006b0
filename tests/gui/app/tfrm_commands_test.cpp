// SPDX-License-Identifier: MIT
// The document commands of the main window (Open, Save, Save As, Save and Close, Exit) reached
// every way a user reaches them: the tool buttons, their drop-down menus, the File menu and
// the shortcuts. Each way runs its command exactly once, and the captions, hints and keys
// stay as the user knows them.
#include "app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/environment.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Opens `menu` as the user does (the File menu from the menu bar, a drop-down menu from the
// arrow of its tool button) and clicks `item` in it.
void ChooseFromMenu(TFrm* frm, const char* menuName, const char* itemName) {
    auto* menu = Control<QMenu>(frm, menuName);
    auto* item = Control<QAction>(frm, itemName);
    // A drop-down menu runs its own event loop until an item is chosen: the click on the item
    // is queued before the menu opens.
    QTimer::singleShot(0, menu, [menu, item] {
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    });
    if (menu == frm->File1) {
        QMenuBar* bar = frm->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    } else {
        QToolButton* button = menu == frm->SaveMenu ? frm->SaveCfg : frm->ExitB;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
    }
    QTRY_VERIFY(!menu->isVisible());
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init() {
        SetClockForTesting([] { return LocalTime{2024, 3, 5, 14, 7, 9, 0}; });
    }
    void cleanup() { SetClockForTesting({}); }

    // Route: "key:<keys>" to the focused control, "<button>" for a click on a tool button,
    // "<menu>><item>" for an item of a menu.
    void everyWayToACommandRunsItOnce_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("command");
        const struct {
            const char* route;
            const char* command;
        } rows[] = {
            {"OB", "open"},
            {"File1>Openconfiguration1", "open"},
            {"key:Ctrl+O", "open"},
            {"SaveCfg", "save"},
            {"SaveMenu>Save1", "save"},
            {"File1>SaveConfiguration1", "save"},
            {"key:Ctrl+S", "save"},
            {"SaveMenu>SaveAs1", "save as"},
            {"File1>SaveConfigurationAs1", "save as"},
            {"key:Ctrl+Shift+S", "save as"},
            {"PopupMenu2>SaveandClose1", "save and close"},
            {"ExitB", "exit"},
            {"PopupMenu2>DiscardandExit1", "exit"},
            {"File1>Exit1", "exit"},
            {"key:Ctrl+Q", "exit"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.route) << QString(row.route) << QString(row.command);
    }
    void everyWayToACommandRunsItOnce() {
        QFETCH(QString, route);
        QFETCH(QString, command);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string other =
            env.Write(env.Doc("other.ini"), "[ZIP]\r\nFormat_TXT=unzip.exe\t-l %fn%\tList\r\n");
        const std::string copy = env.Doc("copy.ini");
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        Click(frm, "PDF");
        auto* res = Control<QSpinBox>(frm, "Res");
        res->setFocus();
        res->selectAll();
        QTest::keyClicks(res, "999");

        // Whatever asks more than once fails on the missing answer.
        if (command == "open") {
            dialogs.answerMessage(Dialogs::Answer::No);
            dialogs.answerOpenFile(QString::fromStdString(other));
        } else if (command == "save as") {
            dialogs.answerSaveFile(QString::fromStdString(copy));
        } else if (command == "exit") {
            dialogs.answerMessage(Dialogs::Answer::No);
        }
        QSignalSpy status(frm->SB, &QStatusBar::messageChanged);

        if (route.startsWith("key:")) {
            const QKeyCombination keys = QKeySequence(route.mid(4))[0];
            QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        } else if (route.contains('>')) {
            const QStringList names = route.split('>');
            ChooseFromMenu(frm, qPrintable(names[0]), qPrintable(names[1]));
        } else {
            auto* button = Control<QToolButton>(frm, qPrintable(route));
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        }

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        int saves = 0;
        for (const QList<QVariant>& message : status)
            if (message.first().toString().startsWith("Saving ")) ++saves;
        const bool saving = command == "save" || command == "save as" || command == "save and close";
        QCOMPARE(saves, saving ? 1 : 0);
        QCOMPARE(Key(doc, "PDF", "Resolution"),
                 std::string(command == "save" || command == "save and close" ? "999" : "150"));
        QCOMPARE(frm->isVisible(), command != "exit" && command != "save and close");
        if (command == "open") {
            QCOMPARE(frm->DocumentPath(), other);
            QCOMPARE(frm->LV->Texts(), QStringList{"ZIP"});
        } else if (command == "save as") {
            QCOMPARE(frm->DocumentPath(), copy);
            QCOMPARE(Key(copy, "PDF", "Resolution"), std::string("999"));
        } else if (command == "exit") {
            QVERIFY(!AppTestEnv::Exists(env.paths.workingCopy));
        }
        QCOMPARE(env.Read(other), std::string("[ZIP]\r\nFormat_TXT=unzip.exe\t-l %fn%\tList\r\n"));
    }

    // What the user reads: menu items in their order with their keys, the default items of the
    // drop-down menus, the tool buttons' captions and hints.
    void theCommandsKeepTheirCaptionsHintsAndKeys() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QVERIFY(frm);
        auto items = [](const QMenu* menu) {
            QStringList shown;
            for (const QAction* action : menu->actions())
                shown << (action->isSeparator() ? QString("-")
                                                : action->text() + " " + action->shortcut().toString());
            return shown;
        };
        QCOMPARE(items(frm->File1),
                 (QStringList{"&Open configuration... Ctrl+O", "Open &Recent ", "-",
                              "&Save Configuration Ctrl+S", "Save Configuration &As... Ctrl+Shift+S",
                              "Show c&hanges... ", "Restore &backup... ", "-", "E&xit Ctrl+Q"}));
        QCOMPARE(items(frm->SaveMenu), (QStringList{"Save Ctrl+S", "Save As... Ctrl+Shift+S"}));
        QCOMPARE(items(frm->PopupMenu2), (QStringList{"Save and Close ", "Discard and Exit "}));
        QCOMPARE(frm->SaveMenu->defaultAction()->objectName(), QString("Save1"));
        QCOMPARE(frm->PopupMenu2->defaultAction()->objectName(), QString("DiscardandExit1"));
        const struct {
            QToolButton* button;
            const char* text;
            const char* hint;
        } buttons[] = {{frm->OB, "Open", "Open Configuration..."},
                       {frm->SaveCfg, "Save", "Save Configuration File"},
                       {frm->ExitB, "Exit", "Exit the Tool"}};
        for (const auto& b : buttons) {
            QCOMPARE(b.button->text(), QString(b.text));
            QCOMPARE(b.button->toolTip(), QString(b.hint));
            QVERIFY(b.button->isEnabled());
        }
        QCOMPARE(frm->SaveCfg->menu(), frm->SaveMenu);
        QCOMPARE(frm->ExitB->menu(), frm->PopupMenu2);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(CommandsTest)
#include "tfrm_commands_test.moc"
