// SPDX-License-Identifier: MIT
// filter_cfg --check FILE: the real program checks a configuration with no display and no
// window, prints one line per finding with FILE as it was named, tells by its exit status
// whether there were any, and changes no file.
#include "file_io/file_io.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <string>

// Each row runs the built program as a separate process inside a fresh temporary tree, so the test
// sees exactly what a shell would: its standard output, standard error and exit status.
class CheckOptionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows give exit status 1 when there are findings, 0 when there are none, and 2 when the
    // arguments or the file are wrong.
    void checksWithoutAWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("out"); // the lines of standard output, in order
        // A fragment that standard error must contain; an empty one means standard error must stay
        // empty.
        QTest::addColumn<QString>("err");
        QTest::newRow("findings")
            << QStringList{"--check", "check_findings.ini"} << 1
            << QStringList{"check_findings.ini:9: [DOC|RTF] unknown key HeaderSise: no reader uses it; the "
                           "plugin ignores the line",
                           "check_findings.ini:11: [DOC|RTF] more than one viewer default (Default): the "
                           "plugin "
                           "uses the one on line 10",
                           "check_findings.ini:13: [DOC|RTF] more than one thumbnail default "
                           "(DefaultForThumbnail): the plugin uses the one on line 12",
                           "check_findings.ini:15: [DOC|RTF] converter \"%tcc%\\bin\\missing.exe\" not "
                           "found: "
                           "the plugin cannot run this format line",
                           "check_findings.ini:16: [DOC|RTF] unknown placeholder %pages% in Parameters: the "
                           "plugin hands it to the converter as written",
                           "check_findings.ini:18: [rtf|WRI] extension RTF is also in [DOC|RTF] on line 8: "
                           "the "
                           "plugin uses [DOC|RTF] for it",
                           "check_findings.ini:21: [|] section without extensions: the plugin uses it for no "
                           "file",
                           "check_findings.ini:24: [doc|rtf] section [doc|rtf] again, first on line 8: the "
                           "plugin reads the first one only and ignores this one"}
            << QString();
        // The --check=FILE form carries the file in the same argument.
        QTest::newRow("clean") << QStringList{"--check=check_clean.ini"} << 0 << QStringList{} << QString();
        // Qt's own platform option comes first here, and the check must still find its FILE after
        // it.
        QTest::newRow("after Qt options")
            << QStringList{"-platform", "offscreen", "--check", "check_clean.ini"} << 0 << QStringList{}
            << QString();
        // Only the start of the message is matched, because the reason after the colon comes from
        // the system.
        QTest::newRow("missing file") << QStringList{"--check", "absent.ini"} << 2 << QStringList{}
                                      << "filter_cfg: cannot read absent.ini: ";
        QTest::newRow("a folder") << QStringList{"--check", "."} << 2 << QStringList{} << "cannot read .: ";
        QTest::newRow("no file") << QStringList{"--check"} << 2 << QStringList{}
                                 << "Missing value after '--check'";
        QTest::newRow("a second file") << QStringList{"--check", "check_clean.ini", "check_findings.ini"} << 2
                                       << QStringList{} << "--check takes its FILE alone";
    }
    void checksWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, out);
        QFETCH(QString, err);
        // The temporary tree is removed when the row ends, so every row starts from empty folders.
        QTemporaryDir dir;
        const QString root = dir.path();
        // Runtime, state, config and home each get their own folder, so the check at the end can
        // see whether the program left anything there.
        for (const char* sub : {"run", "state", "cfg", "home", "docs", "host/bin"})
            QVERIFY(QDir().mkpath(root + "/" + sub));
        // COMMANDER_PATH points at host/, so this converter exists and missing.exe is the only one
        // reported as not found.
        WriteFileAtomic((root + "/host/bin/conv.exe").toStdString(), "converter", {});
        std::string bytes[2];
        const char* const names[2] = {"check_findings.ini", "check_clean.ini"};
        for (int i = 0; i < 2; ++i) {
            // The fixtures are copied into docs and their bytes are kept for the comparison after
            // the run; an empty read would make that comparison prove nothing.
            bytes[i] = ReadWholeFile(std::string(FC_FIXTURES_DIR) + "/config/" + names[i]).bytes;
            QVERIFY(!bytes[i].empty());
            WriteFileAtomic((root + "/docs/" + names[i]).toStdString(), bytes[i], {});
        }

        // No display to open a window on: xcb without DISPLAY aborts a run that tries.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", root + "/run");
        env.insert("XDG_STATE_HOME", root + "/state");
        env.insert("XDG_CONFIG_HOME", root + "/cfg");
        env.insert("HOME", root + "/home");
        env.insert("COMMANDER_PATH", root + "/host/");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        QProcess program;
        program.setProcessEnvironment(env);
        // Relative names in the arguments resolve in docs, and the findings repeat them exactly as
        // given.
        program.setWorkingDirectory(root + "/docs");
        program.start(FC_PROGRAM, arguments);
        // A run that hangs fails after ten seconds instead of blocking the suite.
        QVERIFY(program.waitForFinished(10000));
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());

        // A normal exit rules out the abort that xcb without a display causes in a run that opens
        // a window.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == exitCode,
                 qPrintable(QString::number(program.exitCode()) + ": " + stdErr));
        // Every finding line ends with a newline, and a run without findings prints nothing at
        // all.
        QCOMPARE(stdOut, out.isEmpty() ? QString() : out.join('\n') + '\n');
        if (err.isEmpty())
            QCOMPARE(stdErr, QString());
        else
            QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        // Read only: the files are as they were, and no lock, working copy or settings appeared.
        for (int i = 0; i < 2; ++i)
            QVERIFY(ReadWholeFile((root + "/docs/" + names[i]).toStdString()).bytes == bytes[i]);
        // Only the two fixtures may remain, hidden entries counted, so a lock file or a working
        // copy beside them fails the row.
        QCOMPARE(
            QDir(root + "/docs").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
        for (const char* sub : {"run", "state", "cfg", "home"})
            QVERIFY2(QDir(root + "/" + sub).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     sub);
    }
};

// The test process needs no QApplication; only the child program is checked for its display
// behaviour.
QTEST_GUILESS_MAIN(CheckOptionTest)
#include "check_option_test.moc"
