// SPDX-License-Identifier: MIT
// Writes the pictures of the plugin test for the documentation: the preview window with the
// sample plugin's viewer and thumbnails, and the thumbnail page with both examples, under the
// default palette and under a dark one.
// Usage: harness_screenshots <output folder>; runs on any Qt platform (offscreen included).
#include "gui/app/app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include "harness/plugin_host_client.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    AppTestEnv env;
    const std::string sample = env.Write(
        env.Doc("readme.txt"), "Sample viewer plugin\n\nThis file is shown by the plugin's viewer;\n"
                               "its thumbnails follow the [Thumbnails] keys\nof the working copy.\n");
    env.Write(env.paths.settingsFile,
              "[General]\r\nPlugin=" + std::string(FC_PLUGIN_DIR) + "/sample_viewer.wlx\r\n");
    TFrm* frm = env.Start(env.Write(env.Doc(), "[General]\r\n[Thumbnails]\r\nAntialiasing=yes\r\n"
                                               "SimpleWrapPlainText=yes\r\n[TXT|LOG]\r\nDefault=0\r\n"
                                               "Format_TXT=cat\t%fn%\tPlain text\r\n\r\n"));
    if (!frm) return 1;
    bool ok = true;
    // A dialog the pictures do not expect spoils them: the run fails.
    const ScriptedDialogs::Verdict verdict{[&ok](const QString& what) {
                                               std::fprintf(stderr, "%s\n", qPrintable(what));
                                               ok = false;
                                           },
                                           [&ok] { return !ok; }};
    {
        // The preview is shown by the plugin host, which saves its picture and closes it.
        PluginHostClient::SetHostProgram(FC_PROBE_HOST);
        qputenv("FILTER_CFG_HOST_PROBE", QByteArray::fromStdString(env.Root() + "probe.txt"));
        qputenv("FILTER_CFG_HOST_GRAB", QByteArray::fromStdString(env.Root()));
        ScriptedDialogs dialogs(verdict);
        dialogs.answerOpenFile(QString::fromStdString(sample));
        frm->TEX->trigger();
        const QString picture = QString::fromStdString(env.Root() + "PreviewFrm.png");
        QFile::remove(out + "/preview-window.png");
        ok = QFile::rename(picture, out + "/preview-window.png") && ok;
    }
    {
        ScriptedDialogs dialogs(verdict);
        frm->ETS->click();
        dialogs.answerOpenFile(QString::fromStdString(sample));
        Control<QToolButton>(frm, "ThumbFileButton")->click();
        QApplication::processEvents();
        ok = frm->grab().save(out + "/thumbnail-page.png") && ok;
    }
    {
        // The same page under a dark palette: the sample text box takes the palette's colours,
        // the two examples stay the pictures they are.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
        QApplication::setPalette(dark);
        QApplication::processEvents();
        ok = frm->grab().save(out + "/thumbnail-page-dark.png") && ok;
    }
    return ok ? 0 : 1;
}
