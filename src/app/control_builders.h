// SPDX-License-Identifier: MIT
// Small builders of the window's controls: each control gets its objectName (the member name)
// where it is built, next to its caption or range.
#pragma once

#include "config/common_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <climits>
#include <initializer_list>

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QCheckBox* Check(const char* name, const QString& caption) {
    return Named(new QCheckBox(caption), name);
}

inline QSpinBox* Spin(const char* name, int low, int high, int value) {
    auto* spin = Named(new QSpinBox, name);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

inline QSpinBox* UnlimitedSpin(const char* name, int value) {
    return Spin(name, INT_MIN, INT_MAX, value);
}

// A spin box of a common key, with the range the key table gives it.
inline QSpinBox* KeySpin(const char* name, int value) {
    const CommonKey* row = FindCommonKey(name);
    Q_ASSERT(row);
    return Spin(name, row->Low, row->High, value);
}

inline QComboBox* List(const char* name, const QStringList& items) {
    auto* box = Named(new QComboBox, name);
    box->addItems(items);
    box->setEditable(false);
    return box;
}

// A label that names `field`: a click on it or its mnemonic moves to the field, and a screen
// reader announces the field by it.
inline QLabel* Buddy(const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    return label;
}

// A "..." button; its hint, when it has one, is also the name a screen reader speaks for it.
inline QToolButton* BrowseButton(const char* name, const QString& hint) {
    auto* button = Named(new QToolButton, name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    if (!hint.isEmpty()) button->setAccessibleName(hint);
    return button;
}

inline QWidget* Row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    if (stretch) layout->addStretch(1);
    return row;
}
