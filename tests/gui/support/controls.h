// SPDX-License-Identifier: MIT
// The one way window tests reach a control: by its objectName, as a user finds it by its
// caption. A control that is missing or of another type fails the test at once with its name.
//
//   auto* hs = Control<QSpinBox>(frm, "HS");
//
// Include as "gui/support/controls.h" with ${CMAKE_SOURCE_DIR}/tests on the include path.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

template <class T> T* Control(const QObject* window, const char* name) {
    T* control = window->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s of the expected type in %s", name, qPrintable(window->objectName()));
    return control;
}
