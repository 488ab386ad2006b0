// SPDX-License-Identifier: MIT
// What a crash, a killed save or an unusual file name costs the user: nothing. A session
// killed after an edit reached the working copy is offered back at the next start, after a
// reboot too; backups
// are as private as the document; temporary files left by killed writes are cleared at start
// when nobody holds them; a file name that is not valid UTF-8 chosen in a dialog names that
// very file.
#include "app/document_file.h"
#include "app/document_prefetch.h"
#include "app/group_list.h"
#include "app/program.h"
#include "app_test_env.h"
#include "common/file_size_limit.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/environment.h"
#include "support/ini_profile.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void OpenGroup(TFrm* frm, const QString& name) {
    QModelIndex item = frm->LV->Find(name);
    QVERIFY(item.isValid());
    QTest::mouseClick(frm->LV->viewport(), Qt::LeftButton, {}, frm->LV->visualRect(item).center());
    QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), name);
}

// The folder of the working copy in every AppTestEnv.
std::string StateFolder(const AppTestEnv& env) {
    return env.Root() + "state/filter_cfg/";
}

// Runs a session on `env`'s paths that stores an edit (PDF Resolution=300) and is killed.
bool RunKilledSession(const AppTestEnv& env, const std::string& document) {
    QProcessEnvironment vars = QProcessEnvironment::systemEnvironment();
    const QString root = QString::fromStdString(env.Root());
    vars.insert("XDG_RUNTIME_DIR", root + "run");
    vars.insert("XDG_CONFIG_HOME", root + "cfg");
    vars.insert("HOME", root);
    vars.insert("QT_QPA_PLATFORM", "offscreen");
    vars.remove("COMMANDER_PATH");
    QProcess session;
    session.setProcessEnvironment(vars);
    session.setProcessChannelMode(QProcess::ForwardedChannels);
    session.start(FC_KILLED_SESSION, {root, QString::fromStdString(document)});
    if (!session.waitForFinished(60000)) return false;
    return session.exitStatus() == QProcess::CrashExit;
}

// Dialogs that also note, each time the user is asked, whether another program could open the
// document for writing at once (a read of it held open with a lease would keep it waiting).
class WritableWhenAsked : public ScriptedDialogs {
public:
    explicit WritableWhenAsked(std::string document) : document_(std::move(document)) {}
    Answer Message(QWidget* owner, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        const int fd = ::open(document_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        writable.push_back(fd != -1);
        if (fd != -1) ::close(fd);
        return ScriptedDialogs::Message(owner, caption, text, buttons, icon);
    }
    QList<bool> writable;

private:
    std::string document_;
};

QStringList Entries(const std::string& folder) {
    QStringList names = QDir(QString::fromStdString(folder))
                            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The names in a folder as bytes, which QDir cannot give for names that are not UTF-8.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* entry = dir ? readdir(dir) : nullptr)
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            names.insert(entry->d_name);
    if (dir) closedir(dir);
    return names;
}

mode_t Mode(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        SetClockForTesting([] { return LocalTime{2024, 3, 5, 14, 7, 9, 0}; });
    }
    void cleanup() { SetClockForTesting({}); }

    void killedSessionIsOfferedAtTheNextStart_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("changeDocument");
        QTest::newRow("yes recovers the edit") << int(Dialogs::Answer::Yes) << false;
        QTest::newRow("no discards it") << int(Dialogs::Answer::No) << false;
        QTest::newRow("a document changed meanwhile is offered with a warning")
            << int(Dialogs::Answer::Yes) << true;
    }
    void killedSessionIsOfferedAtTheNextStart() {
        QFETCH(int, answer);
        QFETCH(bool, changeDocument);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        QVERIFY(RunKilledSession(env, doc));
        const std::string edited = env.Read(env.paths.workingCopy);
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("300"));
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
        const std::string onDisk =
            changeDocument ? std::string(kSmallConfig) + "[NEW]\r\nHeaderSize=1\r\n\r\n" : kSmallConfig;
        if (changeDocument) env.Write(doc, onDisk);

        ScriptedDialogs dialogs;
        dialogs.answerMessage(Dialogs::Answer(answer));
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const QString question = dialogs.messages.first().text;
        QVERIFY2(question.startsWith("filter_cfg ended without closing while editing " +
                                     QString::fromStdString(doc) + "."),
                 qPrintable(question));
        QVERIFY(question.contains("Recover the unsaved changes? Yes recovers them, No discards them."));
        QCOMPARE(question.contains("has changed on disk"), changeDocument);
        QCOMPARE(dialogs.messages.first().buttons, Dialogs::Buttons::YesNo);

        QCOMPARE(env.Read(doc), onDisk);
        const bool recovered = answer == int(Dialogs::Answer::Yes);
        QCOMPARE(env.Read(env.paths.workingCopy), recovered ? edited : onDisk);
        QCOMPARE(frm->isWindowModified(), recovered);
        OpenGroup(frm, "PDF");
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), recovered ? 300 : 150);
        if (!recovered) return;
        // The edits stay edits: closing asks to save them, and Yes writes them.
        dialogs.answerMessage(Dialogs::Answer::Yes);
        frm->Exit1->trigger();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.messages.last().caption, QString("Exit"));
        QCOMPARE(env.Read(doc), edited);
        QVERIFY(!AppTestEnv::Exists(env.paths.workingCopy));
    }

    // The start reads the document ahead while the window is built. While the user is asked
    // about the session that ended without closing, that read is given back: another program
    // may write the document meanwhile without waiting for the answer.
    void theDocumentIsLetGoWhileTheUserIsAsked() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        QVERIFY(RunKilledSession(env, doc));
        WritableWhenAsked dialogs(doc);
        dialogs.answerMessage(Dialogs::Answer::No);
        env.paths.documentArgument = doc;
        auto prefetch = std::make_unique<DocumentPrefetch>(TFrm::DocumentPathAtStart(env.paths));
        prefetch->Wait();
        env.windows = CreateAppWindows(env.paths, std::move(prefetch));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.writable, QList<bool>{true});
        QCOMPARE(env.windows.Frm->LV->Texts(), QStringList({"COMMONCONV", "DOC|RTF", "PDF"}));
    }

    // A crash of the system while a store was being flushed behind may leave the working copy
    // without its bytes; the file it replaced and the record of the store, kept beside it until
    // that flush, make it again at the next start, and its edits are offered back whole.
    void aStoreCutShortByACrashOfTheSystemIsOfferedBackWhole() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        QVERIFY(RunKilledSession(env, doc));
        const std::string edited = env.Read(env.paths.workingCopy);
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("300"));
        // What the killed store left beside the working copy, had the crash come before its flush
        // (a write of the working copy itself removes such leftovers, so it comes first).
        env.Write(env.paths.workingCopy, "");
        const WriteBehindPaths left = WriteBehindPathsOf(env.paths.workingCopy);
        const std::string replaced = kSmallConfig;
        env.Write(left.replaced, replaced);
        env.Write(left.record, PiecesRecord({edited}, replaced));

        ScriptedDialogs dialogs;
        dialogs.answerMessage(Dialogs::Answer::Yes);
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.startsWith("filter_cfg ended without closing"));
        QCOMPARE(env.Read(env.paths.workingCopy), edited);
        QVERIFY(!AppTestEnv::Exists(left.replaced));
        QVERIFY(!AppTestEnv::Exists(left.record));
        OpenGroup(frm, "PDF");
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 300);
    }

    // A reboot (or a power cut) after a crash empties the runtime folder, a tmpfs, and with it
    // the lock; the working copy and its record are not there, so the edits stored before the
    // crash are offered back at the next start, which finds its folders as the program does.
    void editsOutliveAReboot() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        QVERIFY(RunKilledSession(env, doc));
        QCOMPARE(Entries(env.Root() + "run/filter_cfg"), QStringList{"filter_cfg.lock"});
        QVERIFY(QDir(QString::fromStdString(env.Root() + "run")).removeRecursively());
        QVERIFY(QDir().mkpath(QString::fromStdString(env.Root() + "run")));

        const RunFolders folders = PrepareRunFolders();
        QVERIFY2(folders.error.empty(), folders.error.c_str());
        QCOMPARE(folders.workingCopy, env.paths.workingCopy);
        QCOMPARE(int(Mode(StateFolder(env))), 0700);
        env.paths.workingCopy = folders.workingCopy;
        ScriptedDialogs dialogs;
        dialogs.answerMessage(Dialogs::Answer::Yes);
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.startsWith("filter_cfg ended without closing while editing " +
                                                         QString::fromStdString(doc) + "."));
        OpenGroup(frm, "PDF");
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 300);
        QCOMPARE(env.Read(doc), std::string(kSmallConfig));
    }

    // An earlier version kept the working copy in the runtime folder. Edits it left there when it
    // ended without closing reach the state folder at the program's next start (before a reboot
    // empties the runtime folder) and are offered back from there.
    void editsLeftInTheRuntimeFolderMoveToTheStateFolder() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string earlierFolder = env.Root() + "run/filter_cfg/";
        QVERIFY(QDir().mkpath(QString::fromStdString(earlierFolder)));
        DocumentFile earlier(earlierFolder + "listfilter.ini");
        QCOMPARE(earlier.Load(doc, true).status, DocumentFile::LoadResult::Status::Loaded);
        std::string edited = kSmallConfig;
        edited.replace(edited.find("Resolution=150"), 14, "Resolution=300");
        env.Write(earlier.WorkingCopy(), edited);

        QProcessEnvironment vars = QProcessEnvironment::systemEnvironment();
        const QString root = QString::fromStdString(env.Root());
        vars.insert("XDG_RUNTIME_DIR", root + "run");
        vars.insert("XDG_STATE_HOME", root + "state");
        vars.insert("XDG_CONFIG_HOME", root + "cfg");
        vars.insert("HOME", root);
        vars.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(vars);
        program.start(FC_PROGRAM, {QString::fromStdString(doc)});
        QVERIFY(program.waitForStarted());
        // The program then asks whether to recover them; the answer is given below, in this process.
        QTRY_VERIFY_WITH_TIMEOUT(env.Read(env.paths.workingCopy) == edited, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Entries(earlierFolder), QStringList{"filter_cfg.lock"}, 10000);
        program.kill();
        program.waitForFinished(5000);
        QCOMPARE(Entries(StateFolder(env)), QStringList({"listfilter.ini", "listfilter.ini.record"}));

        ScriptedDialogs dialogs;
        dialogs.answerMessage(Dialogs::Answer::Yes);
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.contains("Recover the unsaved changes?"));
        OpenGroup(frm, "PDF");
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 300);
    }

    void killedSessionOfAnotherDocumentIsKeptAside() {
        AppTestEnv env;
        const std::string first = env.Write(env.Doc(), kSmallConfig);
        const std::string other = env.Write(env.Doc("other.ini"), "[TXT]\r\nFormat_TXT=a\r\n\r\n");
        QVERIFY(RunKilledSession(env, first));
        const std::string edited = env.Read(env.paths.workingCopy);

        ScriptedDialogs dialogs;
        dialogs.answerMessage(Dialogs::Answer::Ok);
        QVERIFY(env.Start(other));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string kept = StateFolder(env) + "unsaved_240305140709_listfilter.ini";
        QCOMPARE(dialogs.messages.first().text,
                 "filter_cfg ended without closing while editing " + QString::fromStdString(first) +
                     ".\nIts unsaved changes are kept in " + QString::fromStdString(kept) + ".");
        QCOMPARE(env.Read(kept), edited);
        QCOMPARE(env.Read(env.paths.workingCopy), env.Read(other));
        QCOMPARE(env.Read(first), std::string(kSmallConfig));
    }

    // What a start finds in the working copy and its record, whatever ended the session.
    void leftoverIsJudgedByTheRecord_data() {
        QTest::addColumn<QString>("documentName");
        // edit, document, document in place (same size), record, none; "old record" rows
        // replace the record by the one an earlier version wrote for the document as loaded;
        // "no edit" leaves the working copy as loaded.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("openOther");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("documentChanged");
        using Kind = DocumentFile::Leftover::Kind;
        QTest::newRow("killed before any edit") << "a.ini"
                                                << "none" << false << int(Kind::None) << false;
        QTest::newRow("edits") << "a.ini"
                               << "edit" << false << int(Kind::Edits) << false;
        QTest::newRow("edits, a path with a line break") << "a\nb.ini"
                                                         << "edit" << false << int(Kind::Edits) << false;
        QTest::newRow("edits, document changed since") << "a.ini"
                                                       << "document" << false << int(Kind::Edits) << true;
        QTest::newRow("edits of another document") << "a.ini"
                                                   << "edit" << true << int(Kind::OtherDocument) << false;
        QTest::newRow("a record that cannot be read") << "a.ini"
                                                      << "record" << false << int(Kind::Unclaimed) << false;
        QTest::newRow("edits, one byte of the document changed in place")
            << "a.ini"
            << "document in place" << false << int(Kind::Edits) << true;
        QTest::newRow("old record, no edits, document changed in place")
            << "a.ini"
            << "old record, document in place, no edit" << false << int(Kind::None) << false;
        QTest::newRow("old record, edits") << "a.ini"
                                           << "old record, edit" << false << int(Kind::Edits) << false;
        QTest::newRow("old record, edits, document changed in place")
            << "a.ini"
            << "old record, document in place" << false << int(Kind::Edits) << true;
    }
    void leftoverIsJudgedByTheRecord() {
        QFETCH(QString, documentName);
        QFETCH(QString, change);
        QFETCH(bool, openOther);
        QFETCH(int, kind);
        QFETCH(bool, documentChanged);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(documentName.toStdString()), kSmallConfig);
        DocumentFile session(env.paths.workingCopy);
        QCOMPARE(session.Load(doc, true).status, DocumentFile::LoadResult::Status::Loaded);
        if (change.startsWith("old record")) {
            // The record an earlier version wrote: version 1, FNV-1a of the bytes as loaded.
            std::uint64_t hash = 14695981039346656037ull;
            for (const char c : std::string(kSmallConfig))
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            env.Write(session.RecordPath(), "filter_cfg working copy record 1\n1 " +
                                                std::to_string(std::strlen(kSmallConfig)) + " " +
                                                QString::number(hash, 16).toStdString() + "\n" + doc);
        }
        if (change != "none" && !change.endsWith("no edit"))
            env.Write(env.paths.workingCopy, std::string(kSmallConfig) + "[NEW]\r\n");
        if (change == "document") env.Write(doc, "[CHANGED]\r\n");
        if (change.contains("document in place")) {
            std::string changed = kSmallConfig;
            changed[changed.find("[General]") + 1] = 'g';
            env.Write(doc, changed);
        }
        if (change == "record") env.Write(session.RecordPath(), "garbage");

        const std::string opened = openOther ? env.Doc("other.ini") : doc;
        const DocumentFile::Leftover leftover = DocumentFile(env.paths.workingCopy).FindLeftover(opened);
        QCOMPARE(int(leftover.kind), kind);
        QCOMPARE(leftover.documentChanged, documentChanged);
        if (kind == int(DocumentFile::Leftover::Kind::Edits) ||
            kind == int(DocumentFile::Leftover::Kind::OtherDocument))
            QCOMPARE(leftover.document, doc);
    }

    // The record holds a size and a hash: a document changed in one byte in place, at any
    // place (the hash takes whole words in lanes, then single words, then single bytes), is
    // still seen as changed.
    void recordSeesEveryByteOfTheDocument() {
        AppTestEnv env;
        std::string loaded;
        for (int i = 0; i < 3 * 32 + 8 + 7; ++i)
            loaded += static_cast<char>('a' + i % 26);
        const std::string doc = env.Write(env.Doc(), loaded);
        QCOMPARE(DocumentFile(env.paths.workingCopy).Load(doc, true).status,
                 DocumentFile::LoadResult::Status::Loaded);
        env.Write(env.paths.workingCopy, loaded + "[NEW]\r\n");
        for (size_t at = 0; at < loaded.size(); ++at) {
            std::string changed = loaded;
            changed[at] = static_cast<char>(changed[at] ^ 0x20);
            env.Write(doc, changed);
            const DocumentFile::Leftover leftover = DocumentFile(env.paths.workingCopy).FindLeftover(doc);
            QCOMPARE(int(leftover.kind), int(DocumentFile::Leftover::Kind::Edits));
            QVERIFY2(leftover.documentChanged, qPrintable(QString("byte %1").arg(at)));
        }
    }

    // A load whose flush to disk follows behind it: the working copy is in place when the load
    // returns, and whatever takes its path to store into it meets its record there, so an edit
    // stored at once is offered back as this document's. A session that stored nothing leaves
    // its record too, once it is gone, and nothing to offer.
    void aLoadFlushedBehindIsClaimedBeforeAnyStore() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        std::string edited = kSmallConfig;
        edited.replace(edited.find("Resolution=150"), 14, "Resolution=300");
        constexpr auto behind = DocumentFile::Flushing::Behind;
        for (int round = 0; round < 20; ++round) {
            DocumentFile session(env.paths.workingCopy);
            QCOMPARE(session.Load(doc, true, {}, behind).status, DocumentFile::LoadResult::Status::Loaded);
            QCOMPARE(ReadWholeFile(env.paths.workingCopy).bytes, std::string(kSmallConfig));
            QVERIFY(WriteFileAtomic(session.WorkingCopy(), edited, FileKind::WorkingCopy).ok);
            const DocumentFile::Leftover leftover = DocumentFile(env.paths.workingCopy).FindLeftover(doc);
            QCOMPARE(int(leftover.kind), int(DocumentFile::Leftover::Kind::Edits));
        }
        { DocumentFile(env.paths.workingCopy).Load(doc, true, {}, behind); }
        QCOMPARE(Entries(StateFolder(env)), QStringList({"listfilter.ini", "listfilter.ini.record"}));
        QCOMPARE(int(DocumentFile(env.paths.workingCopy).FindLeftover(doc).kind),
                 int(DocumentFile::Leftover::Kind::None));
    }

    // An Open that cannot make its working copy leaves the open document's edits in theirs,
    // still tied to that document: a start after a crash offers them back.
    void aFailedOpenKeepsTheEditsOfferedBack() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        // Larger than the limit below: its working copy cannot be written.
        const std::string other =
            env.Write(env.Doc("other.ini"), std::string(kSmallConfig) + std::string(4096, ';'));
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        auto* res = Control<QSpinBox>(frm, "Res");
        res->setFocus();
        QTest::keyClick(res, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(res, "555");
        // Open stores the group and offers the changed working copy for saving: No keeps it.
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(other));
        dialogs.answerMessage(Dialogs::Answer::Ok);
        {
            const FileSizeLimit limit(std::strlen(kSmallConfig) + 1024);
            QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY2(dialogs.messages.last().text.startsWith("Cannot open " + QString::fromStdString(other)),
                 qPrintable(dialogs.messages.last().text));
        QCOMPARE(frm->DocumentPath(), doc);
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("555"));
        const DocumentFile::Leftover leftover = DocumentFile(env.paths.workingCopy).FindLeftover(doc);
        QCOMPARE(int(leftover.kind), int(DocumentFile::Leftover::Kind::Edits));
        QCOMPARE(leftover.document, doc);
    }

    void closedSessionAsksNothingAtTheNextStart() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        {
            ScriptedDialogs dialogs;
            dialogs.answerMessage(Dialogs::Answer::No);
            TFrm* frm = env.Start(doc);
            OpenGroup(frm, "PDF");
            Control<QSpinBox>(frm, "Res")->setValue(300);
            frm->Exit1->trigger();
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            QCOMPARE(Entries(StateFolder(env)), QStringList());
        }
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        OpenGroup(frm, "PDF");
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 150);
    }

    void backupsAreAsPrivateAsTheDocument_data() {
        QTest::addColumn<int>("documentMode");
        QTest::addColumn<int>("folderMode");
        QTest::newRow("owner only") << 0600 << 0700;
        QTest::newRow("group may read") << 0640 << 0750;
    }
    void backupsAreAsPrivateAsTheDocument() {
        QFETCH(int, documentMode);
        QFETCH(int, folderMode);
        const mode_t mask = umask(022);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        chmod(doc.c_str(), mode_t(documentMode));
        chmod((env.Root() + "docs").c_str(), mode_t(folderMode));
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        OpenGroup(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(300);
        frm->SaveConfiguration1->trigger();
        umask(mask);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string backup = env.Root() + "docs/Cfg_Backup/240305140709_listfilter.ini";
        QCOMPARE(env.Read(backup), std::string(kSmallConfig));
        QCOMPARE(int(Mode(backup)), documentMode);
        QCOMPARE(int(Mode(env.Root() + "docs/Cfg_Backup")), folderMode);
        QCOMPARE(int(Mode(doc)), documentMode);
    }

    // The working copy, its record and a kept-aside copy are the owner's alone (0600) whatever
    // the umask, from the start through a store to a save; a leftover that an earlier run made
    // readable to others is kept aside private.
    void privateFilesAreTheOwnersAlone() {
        const mode_t mask = umask(022);
        const auto restore = qScopeGuard([mask] { umask(mask); });
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string run = StateFolder(env);
        env.Write(env.paths.workingCopy, "[STALE]\r\nFormat_TXT=left over\r\n");
        chmod(env.paths.workingCopy.c_str(), 0644);
        // Every file in the private folder, with its mode.
        const auto modes = [&run] {
            QStringList found;
            for (const QString& name : Entries(run))
                found << name + QString(" %1").arg(Mode(run + name.toStdString()), 0, 8);
            return found;
        };
        const QString kept = "unsaved_240305140709_listfilter.ini 600";
        const QStringList expected = {"listfilter.ini 600", "listfilter.ini.record 600", kept};

        ScriptedDialogs dialogs;
        dialogs.answerMessage(Dialogs::Answer::Ok);
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        // The record follows once the working copy the load made is on disk.
        QTRY_COMPARE(modes(), expected);

        OpenGroup(frm, "PDF");
        auto* res = Control<QSpinBox>(frm, "Res");
        res->setFocus();
        res->selectAll();
        QTest::keyClicks(res, "300");
        OpenGroup(frm, "DOC|RTF");
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("300"));
        // What rebuilds a store until its flush is done goes then.
        QTRY_COMPARE(modes(), expected);

        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        QCOMPARE(Key(doc, "PDF", "Resolution"), std::string("300"));
        QCOMPARE(modes(), expected);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void leftoversOfKilledWritesAreClearedAtStart() {
        AppTestEnv env;
        const std::string docs = env.Root() + "docs/";
        const std::string backups = docs + "Cfg_Backup/";
        const std::string run = StateFolder(env);
        QDir().mkpath(QString::fromStdString(backups));
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string leftover = "partial bytes of a killed write";
        for (const std::string& path : {docs + ".filter_cfg-Ab3xZ9", backups + ".filter_cfg-000000",
                                        run + ".filter_cfg-qQ7rT2", run + ".listfilter.ini.tmp4242_0_123456"})
            env.Write(path, leftover);
        // Names that merely resemble the writers' names, and a temporary file a running
        // writer holds, stay.
        const QStringList stay = {".filter_cfg-HELD01", ".filter_cfg-12345", ".filter_cfg-ABCDEF.bak",
                                  "filter_cfg-ABCDEF", ".listfilter.ini.tmp4242_0_1"};
        for (const QString& name : stay)
            env.Write(docs + name.toStdString(), leftover);
        env.Write(backups + "filter_cfg-ABCDEF", leftover);
        const int held = open((docs + ".filter_cfg-HELD01").c_str(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(flock(held, LOCK_EX | LOCK_NB), 0);

        ScriptedDialogs dialogs;
        QVERIFY(env.Start(doc));
        close(held);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QStringList kept = stay + QStringList{"listfilter.ini"};
        kept.sort();
        QCOMPARE(Entries(docs), kept);
        QCOMPARE(Entries(backups), QStringList{"filter_cfg-ABCDEF"});
        QTRY_COMPARE(Entries(run), QStringList({"listfilter.ini", "listfilter.ini.record"}));
    }

    void dialogAnswersNameFilesWhateverTheirBytes_data() {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("open, then save") << false;
        QTest::newRow("save as over an existing file") << true;
    }
    void dialogAnswersNameFilesWhateverTheirBytes() {
        QFETCH(bool, saveAs);
        AppTestEnv env;
        const std::string start = env.Write(env.Doc(), kSmallConfig);
        const std::string latin = env.Doc("caf\xe9.ini");
        std::string config = kSmallConfig;
        config.replace(config.find("Resolution=150"), 14, "Resolution=120");
        env.Write(latin, config);
        const QString answer = QFile::decodeName(latin.c_str());
        QVERIFY(answer.contains(QChar(0xFFFD)));

        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(start);
        if (saveAs) {
            dialogs.answerSaveFile(answer);
            frm->SaveConfigurationAs1->trigger();
            QCOMPARE(env.Read(latin), std::string(kSmallConfig));
        } else {
            dialogs.answerOpenFile(answer);
            frm->Openconfiguration1->trigger();
            OpenGroup(frm, "PDF");
            QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 120);
            QCOMPARE(frm->windowHandle()->title(),
                     QString("[caf\uFFFD.ini] - Tavolux Plugin Configurator 2.0"));
            Control<QSpinBox>(frm, "Res")->setValue(300);
            frm->SaveConfiguration1->trigger();
            QCOMPARE(Key(latin, "PDF", "Resolution"), std::string("300"));
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(frm->DocumentPath(), latin);
        // The file's own name, not one spelled with U+FFFD, got the save and the backup.
        const std::string backup = env.Root() + "docs/Cfg_Backup/240305140709_caf\xe9.ini";
        QCOMPARE(env.Read(backup), config);
        QCOMPARE(Names(env.Root() + "docs"),
                 std::set<std::string>({"Cfg_Backup", "caf\xe9.ini", "listfilter.ini"}));
        QCOMPARE(Names(env.Root() + "docs/Cfg_Backup"), std::set<std::string>({"240305140709_caf\xe9.ini"}));
        // Qt cannot name these files, so the temporary folder would keep them.
        unlink(latin.c_str());
        unlink(backup.c_str());
    }
};

QTEST_MAIN(CrashSafetyTest)
#include "crash_safety_test.moc"
