// SPDX-License-Identifier: MIT
// The main window's own state around the document: the modified marker of its caption, the
// File menu's "Open Recent", the Help menu, and the window's placement kept across runs.
#include "app/about_box.h"
#include "app/document_file.h"
#include "app/recent_documents.h"
#include "app/text_bridge.h"
#include "app/tfrm.h"
#include "app/window_state.h"
#include "qt_adapters/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <filesystem>

void TFrm::BuildWindowMenus() {
    // "Open Recent" follows "Open configuration..."; its entries are read from the settings
    // file each time it opens, so they are what the last run and this one left there.
    OpenRecent1 = new QMenu(tr("Open &Recent"), File1);
    OpenRecent1->setObjectName("OpenRecent1");
    File1->insertMenu(File1->actions().value(1), OpenRecent1);
    connect(OpenRecent1, &QMenu::aboutToShow, this, &TFrm::FillRecentMenu);
    FillRecentMenu();

    Help1 = menuBar()->addMenu(tr("&Help"));
    Help1->setObjectName("Help1");
    About1 = Help1->addAction(tr("About"));
    About1->setObjectName("About1");
    AboutQt1 = Help1->addAction(tr("About Qt"));
    AboutQt1->setObjectName("AboutQt1");
    connect(About1, &QAction::triggered, this, [this] { ShowAbout(this); });
    connect(AboutQt1, &QAction::triggered, this, [this] { ShowAboutQt(this); });
}

void TFrm::FillRecentMenu() {
    OpenRecent1->clear();
    const std::vector<std::string> paths = ReadRecentDocuments(paths_.settingsFile);
    int number = 0;
    for (const std::string& path : paths) {
        ++number;
        QString text = PathText(path);
        text.replace('&', "&&");
        QAction* entry = OpenRecent1->addAction(QStringLiteral("&%1 %2").arg(number).arg(text));
        entry->setObjectName(QStringLiteral("Recent%1").arg(number));
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    OpenRecent1->menuAction()->setEnabled(!paths.empty());
}

void TFrm::OpenRecent(const std::string& path) {
    // A document that has gone is said to have gone, before any question about the open one.
    std::error_code noError;
    if (!std::filesystem::exists(path, noError) && !noError) {
        ForgetRecentDocument(paths_.settingsFile, path);
        ShowMessage(
            this,
            FrmSaid(QT_TRANSLATE_NOOP("TFrm", "%1 no longer exists; it is taken off the recent documents."),
                    {path}),
            Dialogs::Buttons::Ok, Dialogs::Icon::Warning, tr("Open Recent"));
        FillRecentMenu();
        return;
    }
    OpenPath(path);
}

void TFrm::RememberDocument(const std::string& path) {
    // A new document that was never saved is nothing to open again.
    std::error_code noError;
    if (std::filesystem::is_regular_file(path, noError)) RememberRecentDocument(paths_.settingsFile, path);
}

void TFrm::ShowModified() {
    // Without a working copy of the document there is nothing of it to save, as the close
    // query finds: no marker.
    setWindowModified(document_->WorkingCopyFailure().empty() && document_->ShownAsModified());
}

void TFrm::SaveWindow() {
    RememberDocument(DocumentPath());
    SaveWindowState(this, Splitter1, paths_.settingsFile);
}
