// Helpers of the harness tests: a temporary folder per test, the plugin modules built beside the
// program, and a Dialogs that records every message and answers OK.
#pragma once

#include "platform/qt/dialogs.h"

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

// Records every message; fails the test on any other dialog.
class RecordingDialogs : public Dialogs {
public:
    RecordingDialogs() { Dialogs::install(this); }
    ~RecordingDialogs() override { Dialogs::install(nullptr); }
    Answer message(QWidget*, const QString&, const QString& text, Buttons, Icon) override {
        messages << text;
        return Answer::Ok;
    }
    QString openFile(QWidget*, const FileRequest&) override { return unexpected("open file"); }
    QString saveFile(QWidget*, const FileRequest&) override { return unexpected("save file"); }
    QString folder(QWidget*, const QString&, const QString&, const QString&) override {
        return unexpected("folder");
    }
    std::optional<QFont> font(QWidget*, const QFont&, const QString&) override {
        unexpected("font");
        return std::nullopt;
    }
    int exec(QDialog*) override {
        unexpected("modal window");
        return 0;
    }
    QStringList messages;

private:
    QString unexpected(const char* what) {
        ADD_FAILURE() << "unexpected dialog: " << what;
        return QString();
    }
};
