// SPDX-License-Identifier: MIT
// A plugin module whose file name is not valid UTF-8, chosen through the module field's browse
// button, is the module that loads and the one the tool settings keep: the dialog's text, which
// shows the bad byte as U+FFFD, is mapped back to the file's own name.
#include "gui/app/app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include "app/plugin_test.h"
#include "app/tool_settings.h"

#include "harness/plugin_host_client.h"
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <unistd.h>

class DialogPathBytesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moduleChosenByItsShownNameLoads() {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        PluginHostClient::SetHostProgram(FC_PROGRAM);
        AppTestEnv env;
        const std::string module = env.Root() + "docs/plug\xe9.wlx";
        env.Write(module, AppTestEnv::Read(std::string(FC_PLUGIN_DIR) + "/sv_no_bitmap.wlx"));
        // Qt cannot name the file, so the temporary folder would keep it.
        const auto removeModule = qScopeGuard([&] { unlink(module.c_str()); });
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QVERIFY(frm);
        dialogs.answerOpenFile(QFile::decodeName(module.c_str()));
        Control<QToolButton>(frm, "ZTPButton")->click();
        QCOMPARE(frm->Plugin().ModulePath(), module);
        QVERIFY2(!frm->Plugin().CustomBoxEnabled(), "the chosen module loaded");
        // Leaving the field keeps the module's own name in the tool settings.
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        Control<QLineEdit>(frm, "ZTP")->setFocus();
        Control<QLineEdit>(frm, "TCP")->setFocus();
        QCOMPARE(ReadPluginSetting(env.paths.settingsFile), module);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(DialogPathBytesTest)
#include "dialog_path_bytes_test.moc"
