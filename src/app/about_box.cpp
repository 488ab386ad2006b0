// SPDX-License-Identifier: MIT
#include "app/about_box.h"

#include "qt_adapters/dialogs.h"

#include <QApplication>
#include <QMessageBox>

#ifndef FILTER_CFG_VERSION
// A build that defines no version shows "0" as the version in the About text.
#define FILTER_CFG_VERSION "0"
#endif
#ifndef FILTER_CFG_HOMEPAGE
#define FILTER_CFG_HOMEPAGE ""
#endif

QString AboutText() {
    const QString address = QStringLiteral(FILTER_CFG_HOMEPAGE);
    // Both %2 markers take the same escaped address, so one argument fills both the link target
    // and its visible text; escaping keeps characters such as & or < in the address from being
    // read as markup in the rich text.
    return QCoreApplication::translate("AboutBox", "<p><b>Tavolux Filter Plugin Configuration Tool</b></p>"
                                                   "<p>Version %1</p>"
                                                   "<p>Licence: MIT</p>"
                                                   "<p><a href=\"%2\">%2</a></p>")
        .arg(QStringLiteral(FILTER_CFG_VERSION), address.toHtmlEscaped());
}

void ShowAbout(QWidget* owner) {
    QMessageBox box(owner);
    box.setObjectName("AboutBox");
    box.setWindowTitle(QCoreApplication::translate("AboutBox", "About"));
    box.setTextFormat(Qt::RichText);
    box.setText(AboutText());
    // Lets the user select the text and follow the address link by mouse or keyboard.
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.setStandardButtons(QMessageBox::Ok);
    // The box lives on this function's stack, so Exec has to be done with it before ShowAbout
    // returns.
    Dialogs::Instance().Exec(&box);
}

void ShowAboutQt(QWidget* owner) {
    QMessageBox::aboutQt(owner, QCoreApplication::translate("AboutBox", "About Qt"));
}
