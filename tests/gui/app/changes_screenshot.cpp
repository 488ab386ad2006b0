// SPDX-License-Identifier: MIT
// Writes docs/changes_view.png, the documentation's picture of the difference view: a document
// with edits in two groups, a group added, and a line end and a trailing blank changed.
// Usage: changes_screenshot <output folder>; runs on any Qt platform (offscreen included).
#include "gui/app/app_test_env.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]) + "/changes_view.png";
    AppTestEnv env;
    TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
    if (!frm) return 1;
    std::string edited = kSmallConfig;
    edited = Replaced(edited, "HeaderSize=2048\r\n", "HeaderSize=4096\r\n");
    edited = Replaced(edited, "PageCount=abc\r\n", "PageCount=abc \n");
    edited = Replaced(edited, "pdftotext.exe\t%fn% -\tText", "pdftotext.exe\t-layout %fn% -\tText");
    edited += "[ZIP]\r\nFormat_TXT=unzip.exe\t-l %fn%\tList\r\n";
    env.Write(env.paths.workingCopy, edited);

    bool saved = false;
    QTimer::singleShot(0, [&] {
        QTimer* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto* view = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* text = view ? view->findChild<QPlainTextEdit*>("ChangesText") : nullptr;
            if (!text || text->toPlainText().isEmpty()) return;
            poll->stop();
            poll->deleteLater();
            QApplication::processEvents();
            saved = view->grab().save(out);
            view->findChild<QPushButton*>("ChangesClose")->click();
        });
        poll->start(50);
    });
    frm->ShowChanges->trigger();
    frm->DiscardAndClose();
    if (!saved) std::fprintf(stderr, "cannot save %s\n", qPrintable(out));
    return saved ? 0 : 1;
}
