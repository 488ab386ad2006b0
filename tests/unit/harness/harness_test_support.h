// SPDX-License-Identifier: MIT
// Helpers of the harness tests: a temporary folder per test, the plugin modules built beside the
// program, and the strict dialog fake reporting to GoogleTest.
#pragma once

#include "gui/support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

inline std::string PluginPath(const char* name) {
    return std::string(FC_PLUGIN_DIR) + "/" + name + ".wlx";
}

inline std::string FixturePath(const char* name) {
    return std::string(FC_FIXTURES_DIR) + "/harness/" + name;
}

inline QByteArray ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::string WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path.toStdString();
}

// The strict dialog fake, failing the running GoogleTest.
inline ScriptedDialogs::Verdict GTestVerdict() {
    return {[](const QString& what) { ADD_FAILURE() << what.toStdString(); },
            [] { return ::testing::Test::HasFailure(); }};
}
