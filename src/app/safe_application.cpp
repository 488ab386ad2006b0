// SPDX-License-Identifier: MIT
#include "app/safe_application.h"

#include "qt_adapters/dialogs.h"

#include <exception>

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    QString what;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        what = QString::fromLocal8Bit(error.what());
    } catch (...) {
        what = QStringLiteral("unknown error");
    }
    ShowMessage(activeWindow(), "An unexpected error stopped the last action:\n" + what, Dialogs::Buttons::Ok,
                Dialogs::Icon::Error);
    return false;
}
