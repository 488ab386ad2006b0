// SPDX-License-Identifier: MIT
// A session that ends without closing: it takes its private folders and instance lock as the
// program does (from the environment), opens the document named by its second argument with the
// program and settings folders of the test world rooted at its first argument, types a new
// resolution into the PDF group, opens another group so the edit is stored in the working copy,
// and then kills itself with SIGKILL, as a crash or a frozen session stopped by the user would end.
#include "app/app_windows.h"
#include "app/group_list.h"
#include "app/program.h"
#include "app/safe_application.h"
#include "app/tfrm.h"
#include "gui/support/scripted_dialogs.h"
#include "platform/single_instance.h"

#include "gui/support/controls.h"
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <QLineEdit>
#include <QSpinBox>
#include <csignal>
#include <cstdio>

namespace {

bool ClickGroup(TFrm* frm, const QString& name) {
    QModelIndex item = frm->LV->Find(name);
    if (!item.isValid()) return false;
    QTest::mouseClick(frm->LV->viewport(), Qt::LeftButton, {}, frm->LV->visualRect(item).center());
    return Control<QLineEdit>(frm, "Ext")->text() == name;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const RunFolders folders = PrepareRunFolders();
    if (!folders.error.empty() || AcquireInstanceLock(folders.lock) != InstanceLock::Acquired) return 7;
    SafeApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const std::string root = argv[1];
    StartupPaths paths;
    paths.programFolder = root + "prog/";
    paths.settingsFile = paths.programFolder + "filt_cfg.ini";
    paths.workingCopy = folders.workingCopy;
    paths.currentFolder = root + "cwd";
    paths.documentArgument = std::string(argv[2]);

    ScriptedDialogs dialogs(ScriptedDialogs::ExitVerdict(5));
    AppWindows windows = CreateAppWindows(paths);
    TFrm* frm = windows.Frm.get();
    frm->show();
    if (!QTest::qWaitForWindowExposed(frm) || !ClickGroup(frm, "PDF")) return 3;
    auto* res = Control<QSpinBox>(frm, "Res");
    res->setFocus();
    res->selectAll();
    QTest::keyClicks(res, "300");
    if (res->value() != 300 || !ClickGroup(frm, "DOC|RTF")) return 4;
    if (!dialogs.done()) {
        std::fprintf(stderr, "%s\n", qPrintable(dialogs.report()));
        return 5;
    }
    std::raise(SIGKILL);
    return 6;
}
