// SPDX-License-Identifier: MIT
// The application object of the program: an exception that escapes an event handler is
// shown in a message box instead of ending the program. The handler that threw has stopped
// part-way, but the working copy and the document are only ever replaced whole, so both stay
// intact and the user can go on or save.
#pragma once

#include <QApplication>

class SafeApplication : public QApplication {
public:
    SafeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
