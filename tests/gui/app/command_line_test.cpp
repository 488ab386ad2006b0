// SPDX-License-Identifier: MIT
// The real program's command line: --help, --version and a wrong command line end at once,
// with no display and without touching a file; a FILE argument reaches the file system byte
// for byte.
#include "common/test_folder.h"
#include "file_io/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private:
    // The test's folder as QProcess names it, without the trailing '/' (its names are ASCII).
    static QString Root(const TestFolder& folder) {
        QString root = QFile::decodeName(folder.Path().c_str());
        root.chop(1);
        return root;
    }

    // Every run gets empty folders for its runtime, state, configuration and current folder; the
    // display is out of reach (xcb without DISPLAY aborts a run that tries to open a window).
    QProcessEnvironment Environment(const QString& root) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", root + "/run");
        env.insert("XDG_STATE_HOME", root + "/state");
        env.insert("XDG_CONFIG_HOME", root + "/cfg");
        env.insert("HOME", root + "/home");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("FILTER_CFG_SCREENSHOT");
        env.remove("FILTER_CFG_STARTUP_TIMING");
        return env;
    }

private Q_SLOTS:
    void endsAtOnceWithoutTouchingAFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString version = QStringLiteral("filter_cfg " FC_VERSION "\n");
        QTest::newRow("version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("short version") << QStringList{"-v"} << 0 << version << QString();
        QTest::newRow("version after Qt options")
            << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "--version"} << 0 << version
            << QString();
        QTest::newRow("help") << QStringList{"--help"} << 0 << "[FILE]" << QString();
        QTest::newRow("help beside a file") << QStringList{"a.ini", "-h"} << 0 << "--version" << QString();
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate", "a.ini"} << 2 << QString() << "Unknown option 'frobnicate'";
        QTest::newRow("two files") << QStringList{"a.ini", "b.ini"} << 2 << QString() << "more than one FILE";
        QTest::newRow("a file after --")
            << QStringList{"a.ini", "--", "-b.ini"} << 2 << QString() << "more than one FILE";
    }
    void endsAtOnceWithoutTouchingAFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const TestFolder folder;
        folder.MakeFolder("cwd");
        const QString root = Root(folder);

        QProcess program;
        program.setProcessEnvironment(Environment(root));
        program.setWorkingDirectory(root + "/cwd");
        program.start(FC_PROGRAM, arguments);
        QVERIFY(program.waitForFinished(10000));
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == exitCode,
                 qPrintable(QString::number(program.exitCode()) + ": " + stdErr));
        if (out.endsWith('\n'))
            QCOMPARE(stdOut, out);
        else if (!out.isEmpty())
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        if (exitCode == 0) QCOMPARE(stdErr, QString());
        if (!err.isEmpty()) {
            QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
            QVERIFY2(stdErr.contains("filter_cfg --help"), qPrintable(stdErr));
            QCOMPARE(stdOut, QString());
        }
        for (const char* sub : {"run", "state", "cfg", "home", "tmp", "cwd"})
            QVERIFY2(QDir(root + "/" + sub).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     sub);
    }

    // The document named by bytes that are not UTF-8 is the one opened: its content becomes
    // the working copy. (A name decoded to text would have named a file that does not exist.)
    void aFileNameThatIsNotTextOpensThatFile() {
        // The folder goes whole at the end, the file whose name is not text included.
        const TestFolder folder;
        folder.MakeFolder("cwd");
        const QString root = Root(folder);
        const std::string content = "[CAF\xc3\x89]\r\nFormat_TXT=cat\t%fn%\tText\r\n\r\n";
        WriteFileAtomic(root.toStdString() + "/cwd/caf\xe9.ini", content, {});
        QProcessEnvironment env = Environment(root);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        const QString workingCopy = root + "/state/filter_cfg/listfilter.ini";

        // QProcess passes its arguments as text, so a shell hands over the raw bytes.
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(root + "/cwd");
        program.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf 'caf\\351.ini')\"", FC_PROGRAM});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ReadWholeFile(workingCopy.toStdString()).bytes == content, 10000);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished(5000);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root.toStdString() + "/cwd"))
            names.push_back(entry.path().filename().string());
        QCOMPARE(names, std::vector<std::string>{"caf\xe9.ini"});
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
