// The real program started twice for the same user: the second exits at once with status 0
// and leaves the first one's working copy as it was.
#include "common/test_folder.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TwoInstancesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceLeavesAtOnce() {
        const TestFolder folder;
        QString root = QFile::decodeName(folder.Path().c_str());
        root.chop(1);
        WriteFileAtomic((root + "/first.ini").toStdString(), "[FIRST]\r\nFormat_TXT=a\r\n", {});
        WriteFileAtomic((root + "/second.ini").toStdString(), "[SECOND]\r\nFormat_TXT=b\r\n", {});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", root + "/run");
        env.insert("XDG_CONFIG_HOME", root + "/home/.config");
        env.insert("HOME", root + "/home");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("FILTER_CFG_SCREENSHOT");
        env.remove("FILTER_CFG_STARTUP_TIMING");
        const QString workingCopy = root + "/run/filter_cfg/listfilter.ini";

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(FC_PROGRAM, {root + "/first.ini"});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(workingCopy), 10000);
        const std::string before = ReadWholeFile(workingCopy.toStdString()).bytes;
        const QDateTime modified = QFileInfo(workingCopy).lastModified();
        QVERIFY(before.find("[FIRST]") != std::string::npos);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(FC_PROGRAM, {root + "/second.ini"});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(ReadWholeFile(workingCopy.toStdString()).bytes, before);
        QCOMPARE(QFileInfo(workingCopy).lastModified(), modified);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        first.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TwoInstancesTest)
#include "two_instances_test.moc"
