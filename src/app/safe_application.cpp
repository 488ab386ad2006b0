// SPDX-License-Identifier: MIT
#include "app/safe_application.h"

#include "qt_adapters/dialogs.h"

#include <QCoreApplication>
#include <exception>

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// On success the base result is returned unchanged. After a caught exception the message is shown
// outside the catch block, and false reports the event as not handled.
bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    QString what;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // what() gives bytes in the local encoding, hence fromLocal8Bit.
        what = QString::fromLocal8Bit(error.what());
    } catch (...) {
        what = QCoreApplication::translate("SafeApplication", "unknown error");
    }
    ShowMessage(
        activeWindow(),
        QCoreApplication::translate("SafeApplication", "An unexpected error stopped the last action:\n%1")
            .arg(what),
        Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return false;
}
