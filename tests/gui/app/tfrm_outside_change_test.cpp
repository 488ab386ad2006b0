// SPDX-License-Identifier: MIT
// The document and other programs: a load never takes a document half rewritten, and a save
// never overwrites unasked what another program changed, removed or put in its place.
#include "app/document_file.h"
#include "app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/environment.h"

#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

void OpenGroup(TFrm* frm, const QString& name) {
    Click(frm, name);
    QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), name);
}

void TypeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// An edit of the PDF group as a user makes it, not yet saved.
void EditResolution(TFrm* frm, const QString& value) {
    OpenGroup(frm, "PDF");
    TypeInto(Control<QSpinBox>(frm, "Res"), value);
}

// What another program writes: a document of `groups` groups, each line marked with `tag`,
// large enough that writing it takes a while piece by piece.
std::string Version(char tag, int groups) {
    std::string text = "[General]\r\nLogging=1\r\n";
    for (int i = 0; i < groups; ++i)
        text += "[G" + std::to_string(i) + tag + "]\r\nFormat_TXT=" + std::string(40, tag) + "\r\n\r\n";
    return text;
}

// Another program that rewrites a file in place over and over: cuts it to nothing, then writes
// it again in pieces with a short pause after each, alternating between `versions`, until it is
// stopped. With a `rest` it closes the file after each rewrite and rests; without one it holds
// the file open all the time.
class InPlaceWriter {
public:
    InPlaceWriter(std::string path, std::vector<std::string> versions, std::chrono::milliseconds rest)
        : path_(std::move(path)), versions_(std::move(versions)), rest_(rest), thread_([this] { Run(); }) {
        // Under way once constructed: the file is being rewritten from here on.
        while (!started_)
            std::this_thread::yield();
    }
    ~InPlaceWriter() { Stop(); }
    // Stops after the rewrite in progress: the file then holds the last version written whole.
    const std::string& Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return versions_[(rewrites_ + versions_.size() - 1) % versions_.size()];
    }

private:
    void Run() {
        int fd = -1;
        while (!stop_) {
            if (fd < 0) fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            const std::string& version = versions_[rewrites_ % versions_.size()];
            if (fd < 0 || ::ftruncate(fd, 0) != 0) break;
            started_ = true;
            for (std::size_t at = 0; at < version.size(); at += 1024) {
                const std::size_t piece = std::min<std::size_t>(1024, version.size() - at);
                if (::pwrite(fd, version.data() + at, piece, off_t(at)) != ssize_t(piece)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ++rewrites_;
            if (rest_.count() > 0) {
                ::close(fd);
                fd = -1;
                std::this_thread::sleep_for(rest_);
            }
        }
        if (fd >= 0) ::close(fd);
        started_ = true;
    }

    std::string path_;
    std::vector<std::string> versions_;
    std::chrono::milliseconds rest_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> started_{false};
    std::size_t rewrites_ = 0;
    std::thread thread_;
};

const QString kKeptChanging = "the document kept changing while it was read";

QStringList BackupFiles(const AppTestEnv& env) {
    return QDir(QString::fromStdString(env.Root() + "docs/Cfg_Backup")).entryList(QDir::Files);
}
std::string BackupBytes(const AppTestEnv& env, const QString& name) {
    return env.Read(env.Root() + "docs/Cfg_Backup/" + name.toStdString());
}

} // namespace

class OutsideChangeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        SetClockForTesting([] { return LocalTime{2024, 3, 5, 14, 7, 9, 0}; });
    }
    void cleanup() { SetClockForTesting({}); }

    // Loads while another program keeps rewriting the document, at every point of its rewrite:
    // each load gets one whole version, or fails saying why and leaves the working copy alone.
    void aLoadGetsAWholeVersionOrFails() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), Version('a', 300));
        const std::vector<std::string> versions = {Version('b', 200), Version('c', 400)};
        DocumentFile document(env.paths.workingCopy);
        QCOMPARE(document.Load(doc, true).status, DocumentFile::LoadResult::Status::Loaded);
        InPlaceWriter writer(doc, versions, std::chrono::milliseconds(300));
        for (int i = 0; i < 8; ++i) {
            const std::string before = env.Read(env.paths.workingCopy);
            const DocumentFile::LoadResult loaded = document.Load(doc, false);
            if (loaded.status == DocumentFile::LoadResult::Status::Loaded) {
                const std::string bytes(loaded.Bytes());
                QVERIFY2(bytes == versions[0] || bytes == versions[1],
                         qPrintable(QString("a part of %1 bytes was loaded").arg(bytes.size())));
                QCOMPARE(env.Read(env.paths.workingCopy), bytes);
            } else {
                QCOMPARE(QString::fromStdString(loaded.error), kKeptChanging);
                QCOMPARE(env.Read(env.paths.workingCopy), before);
            }
        }
        const std::string last = writer.Stop();
        QCOMPARE(std::string(document.Load(doc, false).Bytes()), last);
    }

    // Open from the window while the document is being rewritten all the time: the window
    // says so and keeps what it had; once the writing stops, Open takes the whole last version.
    void openingADocumentThatKeepsChangingFailsUntilItHoldsStill() {
        AppTestEnv env;
        const std::string first = env.Write(env.Doc("first.ini"), kSmallConfig);
        const std::string doc = env.Write(env.Doc(), Version('a', 300));
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(first);
        QVERIFY(frm);
        const std::string shown = env.Read(env.paths.workingCopy);
        {
            InPlaceWriter writer(doc, {Version('b', 200), Version('c', 400)}, std::chrono::milliseconds(0));
            dialogs.answerOpenFile(QString::fromStdString(doc));
            dialogs.answerMessage(Dialogs::Answer::Ok);
            QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            QCOMPARE(dialogs.messages.last().text,
                     "Cannot open " + QString::fromStdString(doc) + ":\n" + kKeptChanging);
            QCOMPARE(frm->DocumentPath(), first);
            QCOMPARE(env.Read(env.paths.workingCopy), shown);
            const std::string last = writer.Stop();

            dialogs.answerOpenFile(QString::fromStdString(doc));
            QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            QCOMPARE(frm->DocumentPath(), doc);
            QCOMPARE(env.Read(env.paths.workingCopy), last);
        }
    }

    // Another program (a sync tool: a new file renamed over the document) changes the
    // document while it is edited; Save asks, and each answer does what it says.
    void saveAfterAnOutsideChangeAsks_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("cancel") << QStringList{"Cancel"} << false;
        QTest::newRow("overwrite") << QStringList{"Overwrite"} << true;
        QTest::newRow("differences closed, then cancel")
            << QStringList{"Show differences", "Close", "Cancel"} << false;
        QTest::newRow("differences closed, then overwrite")
            << QStringList{"Show differences", "Close", "Overwrite"} << true;
        QTest::newRow("overwrite from the differences")
            << QStringList{"Show differences", "Overwrite"} << true;
    }
    void saveAfterAnOutsideChangeAsks() {
        QFETCH(QStringList, answers);
        QFETCH(bool, overwritten);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        EditResolution(frm, "777");
        const std::string theirs = std::string(kSmallConfig) + "[ZIP]\r\nFormat_TXT=unzip.exe\r\n";
        env.Write(doc, theirs);

        // After "Show differences" the view answers: Close goes back to the question.
        qsizetype questions = 0;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            if (i > 0 && answers[i - 1] == "Show differences") {
                dialogs.answerChanges(answers[i] == "Close" ? Dialogs::Answer::Cancel : Dialogs::Answer::Yes);
                if (answers[i] != "Close") break;
                continue;
            }
            dialogs.answerChoice(answers[i]);
            ++questions;
        }
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.choices.size(), questions);
        if (answers.contains("Show differences")) {
            // From the document on disk to what Save writes: their section goes, the edit comes.
            QCOMPARE(dialogs.changes.size(), 1);
            QCOMPARE(dialogs.changes.first().accept, QString("Overwrite"));
            const QString lines = dialogs.changes.first().lines.join('\n');
            QVERIFY2(lines.contains("ZIP") && lines.contains("777"), qPrintable(lines));
        }
        QCOMPARE(dialogs.choices.first().text,
                 QString::fromStdString(doc) +
                     " was changed by another program since it was opened or last saved.\n"
                     "Overwrite it with your version?");
        QCOMPARE(dialogs.choices.first().choices, (QStringList{"Overwrite", "Show differences", "Cancel"}));
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("777"));
        if (overwritten) {
            QCOMPARE(env.Read(doc), env.Read(env.paths.workingCopy));
            QCOMPARE(BackupFiles(env).size(), 1);
            QCOMPARE(BackupBytes(env, BackupFiles(env).first()), theirs);
        } else {
            QCOMPARE(env.Read(doc), theirs);
            QVERIFY(BackupFiles(env).isEmpty());
            QVERIFY(frm->SB->currentMessage().isEmpty());
        }
    }

    // Once the user overwrote one outside change, the next one is asked about again, and its
    // bytes are backed up before they are overwritten, though the load's backup is made.
    void everyOutsideChangeIsAskedAbout() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        EditResolution(frm, "301");
        env.Write(doc, std::string(kSmallConfig) + "; one\r\n");
        dialogs.answerChoice("Overwrite");
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));

        // A save with no change in between asks nothing.
        TypeInto(Control<QSpinBox>(frm, "Res"), "302");
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.choices.size(), 1);
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("302"));

        const std::string second = std::string(kSmallConfig) + "; two\r\n";
        env.Write(doc, second);
        TypeInto(Control<QSpinBox>(frm, "Res"), "303");
        dialogs.answerChoice("Cancel");
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.choices.size(), 2);
        QCOMPARE(env.Read(doc), second);

        SetClockForTesting([] { return LocalTime{2024, 3, 5, 14, 8, 0, 0}; });
        dialogs.answerChoice("Overwrite");
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("303"));
        QStringList backups;
        for (const QString& name : BackupFiles(env))
            backups << QString::fromStdString(BackupBytes(env, name));
        QCOMPARE(backups, (QStringList{QString(kSmallConfig) + "; one\r\n", QString::fromStdString(second)}));
    }

    // A second copy of the tool, with its own working copy, on the same document: whichever
    // saves second is asked, in either order.
    void twoSessionsOnOneDocumentAskBeforeOverwritingEachOther() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        env.Folder().MakeFolder("second");
        DocumentFile second(env.Root() + "second/listfilter.ini");
        QCOMPARE(second.Load(doc, true).status, DocumentFile::LoadResult::Status::Loaded);
        const std::string theirs = std::string(kSmallConfig) + "; second\r\n";
        env.Write(second.WorkingCopy(), theirs);
        QVERIFY(second.Save().saved);

        EditResolution(frm, "500");
        dialogs.answerChoice("Overwrite");
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("500"));

        const DocumentFile::SaveResult again = second.Save();
        QVERIFY(!again.saved);
        QVERIFY(again.outsideChange && again.outsideChange->kind == DocumentFile::DiskCheck::Kind::Changed);
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("500"));
    }

    // A document another program deleted is told about, then saved as a new file.
    void aDeletedDocumentIsSavedAsNewAfterANotice() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        EditResolution(frm, "640");
        RemoveFile(doc);
        dialogs.answerMessage(Dialogs::Answer::Ok);

        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.messages.last().text,
                 QString::fromStdString(doc) +
                     " was deleted by another program since it was opened or last saved.\n"
                     "It is saved as a new file.");
        QCOMPARE(env.Read(doc), env.Read(env.paths.workingCopy));
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("640"));
        QCOMPARE(frm->SB->currentMessage(), QString::fromStdString(doc) + " saved");
    }

    // A folder or a FIFO put where the document was: a clear message, nothing written, no wait.
    void aFolderOrFifoInItsPlaceIsNeverWritten_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("folder") << false;
        QTest::newRow("fifo") << true;
    }
    void aFolderOrFifoInItsPlaceIsNeverWritten() {
        QFETCH(bool, fifo);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        EditResolution(frm, "123");
        RemoveFile(doc);
        if (fifo)
            QCOMPARE(::mkfifo(doc.c_str(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(QString::fromStdString(doc)));
        dialogs.answerMessage(Dialogs::Answer::Ok);

        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.messages.last().text,
                 "Cannot save " + QString::fromStdString(doc) +
                     ":\nit is no longer a file: a folder or a device has taken its place");
        const QFileInfo info(QString::fromStdString(doc));
        QVERIFY(fifo ? !info.isFile() && !info.isDir() : info.isDir());
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("123"));
        QVERIFY(BackupFiles(env).isEmpty());
    }

    // Coming back to the window after another program changed the document tells so in the
    // status bar, without a question, once for that change.
    void activationTellsOfAnOutsideChangeOnce() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QWidget elsewhere;
        const auto away = [&] {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        };
        const auto back = [&] {
            frm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frm));
        };
        away();
        back();
        QVERIFY(frm->SB->currentMessage().isEmpty());

        away();
        env.Write(doc, std::string(kSmallConfig) + "; theirs\r\n");
        back();
        QTRY_COMPARE(frm->SB->currentMessage(),
                     QString::fromStdString(doc) +
                         " was changed by another program; Save asks before overwriting it");
        frm->SB->clearMessage();
        away();
        back();
        QVERIFY(frm->SB->currentMessage().isEmpty());
        QVERIFY(dialogs.messages.isEmpty() && dialogs.choices.isEmpty());
    }
};

QTEST_MAIN(OutsideChangeTest)
#include "tfrm_outside_change_test.moc"
