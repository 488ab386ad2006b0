// SPDX-License-Identifier: MIT
// Writes docs/check_panel.png, the documentation's picture of the check panel: the findings of
// a configuration with one mistake of each kind, and the group of one of them opened from it.
// Usage: check_panel_screenshot <output png>; runs on any Qt platform (offscreen included).
#include "app/check_panel.h"
#include "gui/app/app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output png>\n", argv[0]);
        return 2;
    }
    AppTestEnv env;
    // The host folder holds the converter the sample names, so only the missing one is found missing.
    const std::string host = env.Root() + "host/";
    QDir().mkpath(QString::fromStdString(host + "bin"));
    env.Write(host + "bin/conv.exe", "converter");
    env.Write(env.paths.settingsFile, "[General]\r\nSubstTCPathIfEmpty=" + host + "\r\n");
    const std::string sample =
        ReadWholeFile(std::string(FC_FIXTURES_DIR) + "/config/check_findings.ini").bytes;
    TFrm* frm = env.Start(env.Write(env.Doc(), sample));
    if (!frm) return 1;
    bool ok = true;
    // A dialog the picture does not expect spoils it: the run fails.
    const ScriptedDialogs::Verdict verdict{[&ok](const QString& what) {
                                               std::fprintf(stderr, "%s\n", qPrintable(what));
                                               ok = false;
                                           },
                                           [&ok] { return !ok; }};
    ScriptedDialogs dialogs(verdict);
    frm->resize(980, 720);
    frm->CheckConfiguration->trigger();
    // The missing converter's finding, opened as a double click opens it.
    auto* findings = Control<QTreeWidget>(frm, "CheckFindings");
    QTreeWidgetItem* item = findings->topLevelItem(3);
    if (!item) return 1;
    findings->scrollToItem(item);
    const QPoint at = findings->visualItemRect(item).center();
    QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(findings->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ok = frm->grab().save(QString::fromLocal8Bit(argv[1])) && ok;
    return ok ? 0 : 1;
}
