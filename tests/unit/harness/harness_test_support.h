// SPDX-License-Identifier: MIT
// Helpers of the harness tests: a temporary folder per test, the plugin modules built beside the
// program, and the strict dialog fake reporting to GoogleTest.
#pragma once

#include "common/test_folder.h"
#include "gui/support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

inline std::string PluginPath(const char* name) {
    return std::string(FC_PLUGIN_DIR) + "/" + name + ".wlx";
}

inline std::string FixturePath(const char* name) {
    return std::string(FC_FIXTURES_DIR) + "/harness/" + name;
}

inline QByteArray ReadAll(const std::string& path) {
    QFile f(QFile::decodeName(path.c_str()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::string WriteFile(const TestFolder& dir, const std::string& name, const QByteArray& bytes) {
    return dir.Write(name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// A file of the test's folder as the widgets name it (the folder's own names are ASCII).
inline QString FilePath(const TestFolder& dir, const std::string& name) {
    return QFile::decodeName((dir.Path() + name).c_str());
}

// The strict dialog fake, failing the running GoogleTest.
inline ScriptedDialogs::Verdict GTestVerdict() {
    return {[](const QString& what) { ADD_FAILURE() << what.toStdString(); },
            [] { return ::testing::Test::HasFailure(); }};
}
