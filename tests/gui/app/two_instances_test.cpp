// SPDX-License-Identifier: MIT
// A later start for the same user never runs a second window: it ends at once, touching no file,
// after handing its file to the running instance, which comes to the front and opens that file
// through Open (asking first about unsaved changes, as at exit), or only comes to the front when
// the file is the one it has open. The later start says so in one line.
#include "app/other_starts.h"
#include "app/program.h"
#include "app_test_env.h"
#include "common/test_folder.h"
#include "file_io/file_io.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

namespace {

const char* const kOther = "[TXT]\r\nFormat_TXT=cat\t%fn%\tText\r\n\r\n";

// The environment of a program started on the folders under `root`.
QProcessEnvironment ProgramEnvironment(const QString& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    env.insert("XDG_STATE_HOME", root + "/state");
    env.insert("XDG_CONFIG_HOME", root + "/cfg");
    env.insert("HOME", root);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("FILTER_CFG_SCREENSHOT");
    env.remove("FILTER_CFG_STARTUP_TIMING");
    env.remove("COMMANDER_PATH");
    return env;
}

struct LaterStart {
    int exitCode = -1;
    QString out, err;
};

// Starts the real program as a later start would be started, in `folder`, and lets the events
// of this process run meanwhile (the running instance may be this one).
LaterStart StartLater(const QString& root, const QString& folder, const QStringList& arguments) {
    QProcess later;
    later.setProcessEnvironment(ProgramEnvironment(root));
    later.setWorkingDirectory(folder);
    later.start(FC_PROGRAM, arguments);
    LaterStart result;
    if (!later.waitForStarted(5000)) return result;
    QDeadlineTimer deadline(15000);
    while (later.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    if (later.exitStatus() == QProcess::NormalExit) result.exitCode = later.exitCode();
    result.out = QString::fromLocal8Bit(later.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(later.readAllStandardError());
    return result;
}

void TypeIntoRes(TFrm* frm, const QString& text) {
    auto* res = Control<QSpinBox>(frm, "Res");
    res->setFocus();
    res->selectAll();
    QTest::keyClicks(res, text);
}

} // namespace

class TwoInstancesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two real programs: the later ones end at once and the first follows them.
    void laterStartsHandTheirFileToTheFirst() {
        const TestFolder folder;
        folder.MakeFolder("cwd");
        QString root = QFile::decodeName(folder.Path().c_str());
        root.chop(1);
        // Documents that hold every key the close query stores, so it has nothing to ask.
        const std::string first = kSmallConfig;
        const std::string second = std::string(kSmallConfig) + "[TXT]\r\nFormat_TXT=cat\t%fn%\tText\r\n\r\n";
        WriteFileAtomic((root + "/first.ini").toStdString(), first, {});
        WriteFileAtomic((root + "/cwd/second.ini").toStdString(), second, {});
        const std::string workingCopy = (root + "/state/filter_cfg/listfilter.ini").toStdString();

        QProcess running;
        running.setProcessEnvironment(ProgramEnvironment(root));
        running.setProcessChannelMode(QProcess::ForwardedChannels);
        running.start(FC_PROGRAM, {root + "/first.ini"});
        QVERIFY(running.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ReadWholeFile(workingCopy).bytes == first, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(root + "/run/filter_cfg/filter_cfg.socket"), 10000);

        // A relative name is the file in the later start's current folder.
        const LaterStart other = StartLater(root, root + "/cwd", {"second.ini"});
        QCOMPARE(other.exitCode, 0);
        QCOMPARE(other.out,
                 "filter_cfg is already running; it was asked to open " + root + "/cwd/second.ini.\n");
        QCOMPARE(other.err, QString());
        QTRY_VERIFY_WITH_TIMEOUT(ReadWholeFile(workingCopy).bytes == second, 10000);

        const QDateTime modified = QFileInfo(QString::fromStdString(workingCopy)).lastModified();
        const LaterStart same = StartLater(root, root, {"cwd/second.ini"});
        QCOMPARE(same.exitCode, 0);
        QCOMPARE(same.out, "filter_cfg is already running with " + root +
                               "/cwd/second.ini; it was brought to the front.\n");
        const LaterStart bare = StartLater(root, root, {});
        QCOMPARE(bare.exitCode, 0);
        QCOMPARE(bare.out, QString("filter_cfg is already running; it was brought to the front.\n"));

        QCOMPARE(ReadWholeFile(workingCopy).bytes, second);
        QCOMPARE(QFileInfo(QString::fromStdString(workingCopy)).lastModified(), modified);
        QCOMPARE(ReadWholeFile((root + "/first.ini").toStdString()).bytes, first);
        QCOMPARE(ReadWholeFile((root + "/cwd/second.ini").toStdString()).bytes, second);
        QCOMPARE(QDir(root + "/cwd").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"second.ini"});
        QCOMPARE(running.state(), QProcess::Running);
        running.kill();
        running.waitForFinished(5000);
    }

    // This process is the running instance, as the program sets it up; a real later start asks
    // it. Changes in the open document are asked about first, as the close query asks them.
    void openedOnlyAfterTheCloseQuery_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("opened");
        QTest::newRow("no changes: opened without a question") << false << false << -1 << true;
        QTest::newRow("changes, Yes: saved, then opened")
            << true << false << int(Dialogs::Answer::Yes) << true;
        QTest::newRow("changes, No: dropped, then opened")
            << true << false << int(Dialogs::Answer::No) << true;
        QTest::newRow("changes, Cancel: the open document stays")
            << true << false << int(Dialogs::Answer::Cancel) << false;
        QTest::newRow("the open file itself: only to the front, changes kept") << true << true << -1 << false;
    }
    void openedOnlyAfterTheCloseQuery() {
        QFETCH(bool, edited);
        QFETCH(bool, sameFile);
        QFETCH(int, answer);
        QFETCH(bool, opened);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string other = env.Write(env.Doc("other.ini"), kOther);
        const RunFolders folders = PrepareRunFolders();
        QVERIFY2(folders.error.empty(), folders.error.c_str());
        QCOMPARE(AcquireInstanceLock(folders.lock), InstanceLock::Acquired);
        ScriptedDialogs dialogs;
        env.paths.workingCopy = folders.workingCopy;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        OtherStarts starts(frm);
        std::string error;
        QVERIFY2(starts.Listen(folders.socket, &error), error.c_str());
        if (edited) {
            Click(frm, "PDF");
            TypeIntoRes(frm, "300");
            Click(frm, "DOC|RTF");
            QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("300"));
        }
        frm->showMinimized();
        if (answer >= 0) dialogs.answerMessage(Dialogs::Answer(answer));

        const QString root = QString::fromStdString(env.Root());
        const std::string asked = sameFile ? doc : other;
        const LaterStart later = StartLater(root, root, {QString::fromStdString(asked)});
        QCOMPARE(later.exitCode, 0);
        QCOMPARE(later.out, sameFile ? "filter_cfg is already running with " + QString::fromStdString(doc) +
                                           "; it was brought to the front.\n"
                                     : "filter_cfg is already running; it was asked to open " +
                                           QString::fromStdString(other) + ".\n");
        QTRY_VERIFY(!(frm->windowState() & Qt::WindowMinimized));
        QTRY_VERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QTRY_COMPARE(frm->DocumentPath(), opened ? other : doc);
        if (answer >= 0) {
            QCOMPARE(dialogs.messages.first().caption, QString("Open configuration"));
            QCOMPARE(dialogs.messages.first().buttons, Dialogs::Buttons::YesNoCancelShow);
        }
        QCOMPARE(Key(doc, "PDF", "Resolution"),
                 std::string(answer == int(Dialogs::Answer::Yes) ? "300" : "150"));
        if (opened) {
            QCOMPARE(env.Read(env.paths.workingCopy), std::string(kOther));
            QCOMPARE(frm->windowHandle()->title(), QString("[other.ini] - Tavolux Plugin Configurator 2.0"));
        } else {
            QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string(edited ? "300" : "150"));
        }
        QCOMPARE(env.Read(other), std::string(kOther));
    }

    // A request that comes while a modal dialog is open waits for it: the document is not
    // replaced under a dialog that still works on it.
    void waitsForAnOpenDialog() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string other = env.Write(env.Doc("other.ini"), kOther);
        const RunFolders folders = PrepareRunFolders();
        QVERIFY2(folders.error.empty(), folders.error.c_str());
        QCOMPARE(AcquireInstanceLock(folders.lock), InstanceLock::Acquired);
        ScriptedDialogs dialogs;
        env.paths.workingCopy = folders.workingCopy;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        OtherStarts starts(frm);
        std::string error;
        QVERIFY2(starts.Listen(folders.socket, &error), error.c_str());
        QDialog dialog(frm);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);

        const QString root = QString::fromStdString(env.Root());
        QCOMPARE(StartLater(root, root, {QString::fromStdString(other)}).exitCode, 0);
        QTest::qWait(500);
        QCOMPARE(frm->DocumentPath(), doc);
        dialog.close();
        QTRY_COMPARE(frm->DocumentPath(), other);
        QCOMPARE(env.Read(env.paths.workingCopy), std::string(kOther));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(TwoInstancesTest)
#include "two_instances_test.moc"
