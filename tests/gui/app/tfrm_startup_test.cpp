// SPDX-License-Identifier: MIT
// Start-up of the main window: the document path, the caption, the plugin module path from
// the settings file, the host path and LSCFGTCC, and the two path fields' exit handlers.
#include "app/document_file.h"
#include "app/document_prefetch.h"
#include "app/group_list.h"
#include "app/group_list_order.h"
#include "app_test_env.h"
#include "editing/activex_selector.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include "app/plugin_test.h"
#include "platform/registry.h"
#include "support/ini_profile.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// Reads a key from the [General] section of `file`, giving "<absent>" when the key is not found,
// so an assertion tells a missing key apart from any value the window writes.
std::string Setting(const std::string& file, const char* key) {
    return ReadIniString("General", key, "<absent>", file).value;
}

// Gives "<unset>" for a variable that does not exist, so an empty value set by the window (as
// after closing) compares as "" and not as missing.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "<unset>";
}

} // namespace

// Each slot builds its own AppTestEnv and starts the window inside it, so no test sees files,
// settings or a window left by another.
class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both folders hold a listfilter.ini; only the program folder's holds the three groups of
    // kSmallConfig, so a count of 3 shows which one was loaded.
    void withoutArgumentsTheDocumentLiesInTheProgramFolder() {
        AppTestEnv env;
        env.Write(env.paths.programFolder + "listfilter.ini", kSmallConfig);
        env.Write(env.paths.currentFolder + "/listfilter.ini", "[CWD]\r\nFormat_TXT=x\r\n");
        TFrm* frm = env.Start();
        QCOMPARE(frm->DocumentPath(), env.paths.programFolder + "listfilter.ini");
        QCOMPARE(frm->LV->Count(), 3);
        QCOMPARE(frm->windowHandle()->title(), QString("[listfilter.ini] - Tavolux Plugin Configurator 2.0"));
    }

    // The caption shows only the document's file name in brackets, while DocumentPath keeps the
    // full absolute path.
    void aRelativeArgumentIsMadeAbsoluteAgainstTheCurrentFolder() {
        AppTestEnv env;
        QDir().mkpath(QString::fromStdString(env.paths.currentFolder + "/conf"));
        env.Write(env.paths.currentFolder + "/conf/my.ini", kSmallConfig);
        TFrm* frm = env.Start("conf/my.ini");
        QCOMPARE(frm->DocumentPath(), env.paths.currentFolder + "/conf/my.ini");
        QCOMPARE(frm->windowHandle()->title(), QString("[my.ini] - Tavolux Plugin Configurator 2.0"));
    }

    // A file name is bytes, not text: a name that is not UTF-8 reaches the file system as the
    // command line gave it, so Save writes that very file and creates no look-alike.
    void aDocumentNameThatIsNotTextIsSavedInPlace() {
        AppTestEnv env;
        // A lone 0xE9 byte is not valid UTF-8, so the name cannot round-trip through text decoding
        // unchanged.
        const std::string name = "caf\xe9.ini";
        env.Write(env.Doc(name), kSmallConfig);
        ScriptedDialogs dialogs;
        // The argument climbs out of the current folder and passes a "." part, yet must still name
        // the same bytes on disk as env.Doc(name).
        TFrm* frm = env.Start("../docs/./" + name);
        QCOMPARE(frm->DocumentPath(), env.Doc(name));
        QCOMPARE(frm->LV->Count(), 3);

        // Nothing is scripted, so dialogs.done() below also shows that the save asked nothing.
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(env.Read(env.Doc(name)), std::string(kSmallConfig));
        std::vector<std::string> entries;
        // Strips the root and the five characters of "docs/", so entries read as paths below the
        // docs folder.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(env.Root() + "docs"))
            entries.push_back(entry.path().string().substr(env.Root().size() + 5));
        // After sorting, "Cfg_Backup" comes before "Cfg_Backup/..." because it is a prefix, and
        // the document comes last because 'c' (0x63) sorts after 'C' (0x43).
        std::sort(entries.begin(), entries.end());
        // Exactly three entries: the backup folder, one backup in it and the document, so no
        // second file with a re-encoded name was created.
        QCOMPARE(entries.size(), size_t(3));
        QCOMPARE(entries[0], std::string("Cfg_Backup"));
        QVERIFY(entries[1].starts_with("Cfg_Backup/") && entries[1].ends_with("_" + name));
        QCOMPARE(entries[2], name);
        // The backup holds the document as it was before the save, which here equals what was
        // saved since nothing was edited.
        QCOMPARE(env.Read(env.Root() + "docs/" + entries[1]), std::string(kSmallConfig));
    }

    // The document is the file the system opens for the path: ".." after a link to a folder
    // leaves the folder the link leads to, not the one that holds the link. The last name may
    // itself be a link (kept as the document, saved through) or name a file not made yet.
    void aPathThroughALinkIsTheFileTheSystemOpens_data() {
        QTest::addColumn<QByteArray>("argument"); // "root/" stands for the test's root folder
        QTest::addColumn<QByteArray>("document"); // the document path, below the root
        QTest::addColumn<QByteArray>("written");  // the file the save changes, below the root
        // lnk leads to other/sub, so ".." lands in other; resolving ".." by text would wrongly
        // reach w/listfilter.ini, the decoy.
        QTest::newRow("relative, '..' after a link")
            << QByteArray("../w/lnk/../listfilter.ini") << QByteArray("w/other/listfilter.ini")
            << QByteArray("w/other/listfilter.ini");
        QTest::newRow("absolute, '..' after a link")
            << QByteArray("root/w/./lnk/../listfilter.ini") << QByteArray("w/other/listfilter.ini")
            << QByteArray("w/other/listfilter.ini");
        // named.ini is itself a link to sub/real.ini: the document path keeps the link's name,
        // while the save changes the file it points to.
        QTest::newRow("the name is a link")
            << QByteArray("../w/lnk/../named.ini") << QByteArray("w/other/named.ini")
            << QByteArray("w/other/sub/real.ini");
        // fresh.ini does not exist yet, so the window starts with no groups and the save creates
        // it where the system would.
        QTest::newRow("a file not made yet")
            << QByteArray("../w/lnk/../fresh.ini") << QByteArray("w/other/fresh.ini")
            << QByteArray("w/other/fresh.ini");
        // Same layout as the first row but through folder names holding a byte that is not UTF-8.
        QTest::newRow("folder names that are not text")
            << QByteArray("../w/lnk\xe9/../listfilter.ini") << QByteArray("w/caf\xe9/listfilter.ini")
            << QByteArray("w/caf\xe9/listfilter.ini");
    }
    void aPathThroughALinkIsTheFileTheSystemOpens() {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, written);
        AppTestEnv env;
        // Everything the rows use lives below w, so the scope guard below can remove it in one
        // call.
        const std::string w = env.Root() + "w/";
        // Qt cannot remove names that are not text; the folder goes whatever the outcome.
        const auto removeLayout = qScopeGuard([&w] { std::filesystem::remove_all(w); });
        // The decoy sits where a textual reading of ".." would lead; it must still hold these
        // bytes after the save.
        const std::string decoy = "[DECOY]\r\nFormat_TXT=decoy.exe\r\n";
        for (const std::string folder : {"other/sub", "caf\xe9/sub"})
            std::filesystem::create_directories(w + folder);
        env.Write(w + "listfilter.ini", decoy);
        env.Write(w + "other/listfilter.ini", kSmallConfig);
        env.Write(w + "other/sub/real.ini", kSmallConfig);
        env.Write(w + "caf\xe9/listfilter.ini", kSmallConfig);
        // Link targets are relative, so the system resolves them against the folder holding the
        // link, not the current folder.
        std::filesystem::create_directory_symlink("other/sub", w + "lnk");
        std::filesystem::create_directory_symlink("caf\xe9/sub", w + "lnk\xe9");
        std::filesystem::create_symlink("sub/real.ini", w + "other/named.ini");
        std::string path = argument.toStdString();
        // Replaces the five-character "root/" marker with the real root so the absolute row gets a
        // real absolute path.
        if (path.starts_with("root/")) path = env.Root() + path.substr(5);
        const bool fresh = written.endsWith("fresh.ini");

        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(path);
        QVERIFY(frm);
        QCOMPARE(frm->DocumentPath(), env.Root() + document.toStdString());
        // A document not made yet lists no groups; the others list the three groups of
        // kSmallConfig.
        QCOMPARE(frm->LV->Count(), fresh ? 0 : 3);
        // Changes the PDF group's resolution to 300 so the save has a visible edit to write into
        // the target file.
        if (!fresh) {
            Click(frm, "PDF");
            auto* res = Control<QSpinBox>(frm, "Res");
            res->setFocus();
            res->selectAll();
            QTest::keyClicks(res, "300");
        }
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string target = env.Root() + written.toStdString();
        // A created file is checked only for the [General] section the save writes; an existing
        // one for the edited key.
        if (fresh)
            QVERIFY(AppTestEnv::Read(target).find("[General]") != std::string::npos);
        else
            QCOMPARE(Key(target, "PDF", "Resolution"), std::string("300"));
        QCOMPARE(AppTestEnv::Read(w + "listfilter.ini"), decoy);
        // No stray fresh.ini beside the decoy, and the link was not replaced by a regular file.
        QVERIFY(!std::filesystem::exists(w + "fresh.ini"));
        QVERIFY(std::filesystem::is_symlink(w + "other/named.ini"));
    }

    // The first load takes over the document read ahead on the start's own thread, and the
    // list worked out from it, only while nothing can have changed the file since: not once
    // another file has taken its name, nor once another program has opened it for writing (the
    // load then reads the file itself, at once). What was worked out ahead is what the load
    // works out from the same bytes.
    void theDocumentReadAheadIsTakenOverOnlyWhileItIsTheFiles_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("meanwhile");
        // kSmallConfig followed by extra headers whose names hold multi-byte UTF-8 sequences, so
        // the whole document stays valid UTF-8.
        const QByteArray utf8 =
            QByteArray(kSmallConfig) + "[\xC3\x89T\xC3\x89|Z]\r\nA=1\r\n[\xC3\xA9t\xC3\xA9]\r\n";
        QTest::newRow("UTF-8") << utf8 << "";
        // Bytes that are not valid UTF-8 make this document decode as Windows-1252; the header
        // [AB] also appears twice.
        QTest::newRow("Windows-1252")
            << QByteArray(kSmallConfig) + "[\xE9T\xE9|Z]\r\n[\x80UR|AB]\r\n[AB]\r\n[AB]\r\n"
            << "";
        QTest::newRow("no groups") << QByteArray("[General]\r\nLogging=1\r\n") << "";
        // An empty text means the document file is never written, so the path names nothing.
        QTest::newRow("missing") << QByteArray() << "";
        QTest::newRow("replaced") << utf8 << "replaced";
        QTest::newRow("opened for writing") << utf8 << "opened for writing";
        QTest::newRow("held open for writing meanwhile") << utf8 << "held open for writing";
    }
    void theDocumentReadAheadIsTakenOverOnlyWhileItIsTheFiles() {
        QFETCH(QByteArray, text);
        QFETCH(QString, meanwhile);
        AppTestEnv env;
        const std::string bytes = text.toStdString();
        // Only a non-empty text is written; the missing row keeps the bare path.
        const std::string doc = bytes.empty() ? env.Doc() : env.Write(env.Doc(), bytes);
        // A file held open for writing is granted no lease, and so it is not read ahead.
        const int writer =
            meanwhile == "held open for writing" ? ::open(doc.c_str(), O_WRONLY | O_CLOEXEC) : -1;
        DocumentPrefetch prefetch(doc);
        DocumentReadAhead* ahead = prefetch.Read();
        // The read ahead succeeds only for an existing file that no writer held open when it
        // started.
        QCOMPARE(ahead->Ok(), !bytes.empty() && writer == -1);
        // Released right away so the later load is not blocked by this descriptor.
        if (writer != -1) ::close(writer);
        std::string expected = bytes;
        if (meanwhile == "replaced") {
            // Overwrites the last byte with a space, keeping the size, so only the file's
            // identity, not its length, can reveal the change.
            expected.back() = ' ';
            env.Write(doc, expected);
        } else if (meanwhile == "opened for writing") {
            // Refused while the read ahead holds its lease, which the attempt breaks.
            QCOMPARE(::open(doc.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC), -1);
            // EWOULDBLOCK is the errno a non-blocking open gets while a lease stands on the file.
            QCOMPARE(errno, EWOULDBLOCK);
        }
        DocumentFile document(env.paths.workingCopy);
        std::optional<PreparedDocument> prepared;
        // The callback receives the bytes the load actually read; Take hands over the prepared
        // document only when those bytes are still the read ahead's, otherwise prepared stays
        // empty.
        const DocumentFile::LoadResult loaded = document.Load(
            doc, true, [&](std::string_view read) { prepared = prefetch.Take(read); },
            DocumentFile::Flushing::BeforeReturn, ahead);
        // A missing file loads as a new, empty document rather than failing.
        QCOMPARE(int(loaded.status), int(bytes.empty() ? DocumentFile::LoadResult::Status::New
                                                       : DocumentFile::LoadResult::Status::Loaded));
        // Whatever happened meanwhile, the load returns the bytes now in the file, e.g. the
        // replaced text ending in a space.
        QCOMPARE(loaded.Bytes(), std::string_view(expected));
        // Take-over happens only when the file existed and nothing touched it between the read
        // ahead and the load.
        const bool takenOver = meanwhile.isEmpty() && !bytes.empty();
        QCOMPARE(ahead->TakenOver(), takenOver);
        QCOMPARE(prepared.has_value(), takenOver);
        // The ready-made list texts follow the same rule as the prepared document.
        const std::optional<GroupListTexts> preparedTexts = prefetch.TakeTexts();
        QCOMPARE(preparedTexts.has_value(), takenOver);
        if (!prepared) return;
        // Everything below checks that the work done ahead matches a fresh pass over the load's
        // own bytes.
        const TextCodec codec = TextCodec::For(loaded.Bytes());
        QCOMPARE(prepared->codec, codec);
        const ListedDocument listed = ListDocument(loaded.Bytes());
        QVERIFY(prepared->listed.Groups == listed.Groups);
        // The common sections are found where the load's own pass finds them, in its bytes.
        for (const auto& [early, own] :
             {std::pair(prepared->listed.General.found, listed.General.found),
              std::pair(prepared->listed.Thumbnails.found, listed.Thumbnails.found)}) {
            QCOMPARE(early.has_value(), own.has_value());
            if (!early) continue;
            QCOMPARE(early->headerStart, own->headerStart);
            QCOMPARE(early->end, own->end);
            // Comparing data pointers shows the taken-over sections point into the very buffer the
            // load returned, not into another copy of the bytes.
            QCOMPARE(static_cast<const void*>(early->name.data()),
                     static_cast<const void*>(own->name.data()));
            QCOMPARE(early->name, own->name);
        }
        // Expected texts: each group name decoded with the document's codec, in the order the pass
        // lists them.
        std::vector<QString> texts;
        for (const GroupEntry& group : listed.Groups)
            texts.push_back(codec.ToUi(group.Name));
        QCOMPARE(preparedTexts->texts, texts);
        // Rows must be the plain ordering of those texts under a collator for GroupListLocale, and
        // order records that locale's name.
        QCOMPARE(preparedTexts->rows, GroupListOrderPlain(texts, QCollator(GroupListLocale())));
        QCOMPARE(preparedTexts->order, GroupListLocale().name());
        QCOMPARE(preparedTexts->codec, codec);
    }

    // The start reads the document ahead while the window is built. A file that changes before
    // the load reads it (here keeping its size) is listed as the load read it.
    void aDocumentChangedAfterItWasReadAheadIsListedAsTheLoadReadsIt() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        // DocumentPathAtStart works the path out the way the start does, so the read ahead targets
        // the same file the window will load.
        env.paths.documentArgument = doc;
        auto prefetch = std::make_unique<DocumentPrefetch>(TFrm::DocumentPathAtStart(env.paths));
        // Waiting lets the read ahead finish before the file changes, so the change comes strictly
        // after it.
        prefetch->Wait();
        std::string changed = kSmallConfig;
        // "[PDF]" and "[XPS]" both have five bytes, so the file keeps its size while its group
        // list changes.
        changed.replace(changed.find("[PDF]"), 5, "[XPS]");
        env.Write(doc, changed);
        // The already-used prefetch is handed to window creation, which must detect the change and
        // list the new bytes.
        env.windows = CreateAppWindows(env.paths, std::move(prefetch));
        // XPS instead of PDF proves the list came from the load's read, and the working copy holds
        // the same changed bytes.
        QCOMPARE(env.windows.Frm->LV->Texts(), QStringList({"COMMONCONV", "DOC|RTF", "XPS"}));
        QCOMPARE(AppTestEnv::Read(env.paths.workingCopy), changed);
    }

    void aMissingDocumentStartsEmptyAndTheFirstSaveCreatesIt() {
        AppTestEnv env;
        // A working copy left by an earlier run, holding a STALE group that must not reach the new
        // document.
        env.Write(env.paths.workingCopy, "[STALE]\r\nFormat_TXT=left over\r\n");
        ScriptedDialogs dialogs;
        // A working copy nobody claims is kept aside, not loaded and not dropped.
        dialogs.answerMessage(Dialogs::Answer::Ok);
        // new.ini does not exist, so the window starts with an empty list after the message about
        // the left-over copy.
        TFrm* frm = env.Start(env.Doc("new.ini"));
        QVERIFY(dialogs.messages.first().text.startsWith("filter_cfg ended without closing while editing "
                                                         "another file.\nIts unsaved changes are kept in "));
        QCOMPARE(frm->LV->Count(), 0);
        // Saving through the menu action creates new.ini, which gets a [General] section and
        // nothing from the stale copy.
        frm->SaveConfiguration1->trigger();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(AppTestEnv::Read(env.Doc("new.ini")).find("STALE") == std::string::npos);
        QVERIFY(AppTestEnv::Read(env.Doc("new.ini")).find("[General]") != std::string::npos);
    }

    void pluginModulePath_data() {
        QTest::addColumn<QString>("setting"); // empty: no settings file
        QTest::addColumn<QString>("field");   // what ZTP shows; "prog/" stands for the program folder
        QTest::addColumn<QString>("inUse");
        // With no settings file, the field and the module in use are filter.dll in the program
        // folder.
        QTest::newRow("default") << ""
                                 << "prog/filter.dll"
                                 << "prog/filter.dll";
        QTest::newRow("bare name lies in the program folder") << "mywlx.wlx"
                                                              << "prog/mywlx.wlx"
                                                              << "prog/mywlx.wlx";
        // COMMANDER_PATH is set to C:\host below, so the reference expands to
        // C:\host\plugins\filter.wlx for use while the field keeps it as typed.
        QTest::newRow("a reference is not prefixed, used expanded") << "%COMMANDER_PATH%\\plugins\\filter.wlx"
                                                                    << "%COMMANDER_PATH%\\plugins\\filter.wlx"
                                                                    << "C:\\host\\plugins\\filter.wlx";
        // A colon marks a folder part, so "D:filter.wlx" is not prefixed with the program folder.
        QTest::newRow("a colon counts as a folder part") << "D:filter.wlx"
                                                         << "D:filter.wlx"
                                                         << "D:filter.wlx";
        QTest::newRow("absolute path") << "/opt/wlx/filter.so"
                                       << "/opt/wlx/filter.so"
                                       << "/opt/wlx/filter.so";
    }
    void pluginModulePath() {
        QFETCH(QString, setting);
        QFETCH(QString, field);
        QFETCH(QString, inUse);
        AppTestEnv env;
        setenv("COMMANDER_PATH", "C:\\host", 1);
        if (!setting.isEmpty())
            env.Write(env.paths.settingsFile, "[General]\r\nPlugin=" + setting.toStdString() + "\r\n");
        const QString prog = QString::fromStdString(env.paths.programFolder);
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        // The program folder ends with its separator, so "prog/filter.dll" becomes programFolder +
        // "filter.dll".
        QCOMPARE(Control<QLineEdit>(frm, "ZTP")->text(), QString(field).replace("prog/", prog));
        // ModulePath is the module actually in use, which may differ from what the field shows.
        QCOMPARE(QString::fromStdString(frm->Plugin().ModulePath()), QString(inUse).replace("prog/", prog));
    }

    void hostPath_data() {
        QTest::addColumn<QString>("subst");     // SubstTCPathIfEmpty, empty: absent
        QTest::addColumn<QString>("commander"); // COMMANDER_PATH, empty: unset
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("fromHost");
        // With neither source, the field and LSCFGTCC are empty and the label says the tool was
        // not started from the host.
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << "" << false;
        QTest::newRow("host variable") << ""
                                       << "C:\\host"
                                       << "C:\\host"
                                       << "C:\\host\\" << true;
        // The setting decides the field and the variable, while the label still follows
        // COMMANDER_PATH being set.
        QTest::newRow("setting wins") << "D:\\tc"
                                      << "C:\\host"
                                      << "D:\\tc"
                                      << "D:\\tc\\" << true;
        // A trailing separator of the path's own style is appended: "/" for "/opt/tc", "\\" for
        // "C:\\host".
        QTest::newRow("setting alone") << "/opt/tc"
                                       << ""
                                       << "/opt/tc"
                                       << "/opt/tc/" << false;
        QTest::newRow("reference shown unexpanded") << "%COMMANDER_PATH%"
                                                    << "C:\\host"
                                                    << "%COMMANDER_PATH%"
                                                    << "C:\\host\\" << true;
        // A single percent sign is no reference, so "/opt/50%tc" stays as typed and only gains the
        // trailing "/".
        QTest::newRow("unpaired percent sign kept as typed") << ""
                                                             << "/opt/50%tc"
                                                             << "/opt/50%tc"
                                                             << "/opt/50%tc/" << true;
    }
    void hostPath() {
        QFETCH(QString, subst);
        QFETCH(QString, commander);
        QFETCH(QString, field);
        QFETCH(QString, variable);
        QFETCH(bool, fromHost);
        AppTestEnv env;
        if (!commander.isEmpty()) setenv("COMMANDER_PATH", commander.toLocal8Bit().constData(), 1);
        if (!subst.isEmpty())
            env.Write(env.paths.settingsFile,
                      "[General]\r\nSubstTCPathIfEmpty=" + subst.toStdString() + "\r\n");
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QCOMPARE(Control<QLineEdit>(frm, "TCP")->text(), field);
        // LSCFGTCC carries the resolved host path with its trailing separator, e.g. "C:\\host\\"
        // for COMMANDER_PATH "C:\\host".
        QCOMPARE(QString::fromStdString(Env("LSCFGTCC")), variable);
        QCOMPARE(Control<QLabel>(frm, "NFT")->text(),
                 fromHost ? QString("Tool was started from within TC")
                          : QString("The tool was not started from within TC"));
    }

    void aGarbageSettingsFileReadsAsDefaults() {
        AppTestEnv env;
        // A PNG signature followed by bytes that are not an ini file at all.
        std::string garbage = "\x89PNG\r\n\x1a\n";
        for (int i = 0; i < 2000; ++i)
            garbage += char((i * 131) % 256);
        env.Write(env.paths.settingsFile, garbage);
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QVERIFY(frm);
        // An unreadable settings file yields the defaults: filter.dll in the program folder and an
        // empty host field, while the document still loads.
        QCOMPARE(Control<QLineEdit>(frm, "ZTP")->text(),
                 QString::fromStdString(env.paths.programFolder + "filter.dll"));
        QCOMPARE(Control<QLineEdit>(frm, "TCP")->text(), QString());
        QCOMPARE(frm->LV->Count(), 3);
    }

    void leavingTheHostField() {
        AppTestEnv env;
        setenv("COMMANDER_PATH", "C:\\Host", 1);
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        // The window must be active for Tab to move keyboard focus out of the field.
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        auto* tcp = Control<QLineEdit>(frm, "TCP");
        // Types `text` over the field's text and leaves the field with Tab.
        const auto typeAndLeave = [tcp](const QString& text) {
            QTest::mouseClick(tcp, Qt::LeftButton);
            QTest::keyClick(tcp, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(tcp, Qt::Key_Delete);
            QTest::keyClicks(tcp, text);
            QTest::keyClick(tcp, Qt::Key_Tab);
            QVERIFY(!tcp->hasFocus());
        };

        // Differs from COMMANDER_PATH "C:\\Host" only in letter case, so leaving writes no
        // setting.
        typeAndLeave("c:\\HOST");
        QCOMPARE(Setting(env.paths.settingsFile, "SubstTCPathIfEmpty"), std::string("<absent>"));

        // A different path gains a trailing backslash in the field, the setting and LSCFGTCC
        // alike.
        typeAndLeave("C:\\other");
        QCOMPARE(tcp->text(), QString("C:\\other\\"));
        QCOMPARE(Setting(env.paths.settingsFile, "SubstTCPathIfEmpty"), std::string("C:\\other\\"));
        QCOMPARE(Env("LSCFGTCC"), std::string("C:\\other\\"));

        // Leaving the field empty writes the key with an empty value, which ReadIniString reports
        // as not found.
        typeAndLeave(QString());
        QCOMPARE(ReadIniString("General", "SubstTCPathIfEmpty", "<d>", env.paths.settingsFile).found, false);
        QVERIFY(AppTestEnv::Read(env.paths.settingsFile).find("SubstTCPathIfEmpty=\r\n") !=
                std::string::npos);
    }

    void theHostFieldsBrowseButtonOnlyFillsTheField() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        // The scripted folder dialog returns "/chosen/tc" without a trailing separator, and the
        // field shows it as returned.
        dialogs.answerFolder("/chosen/tc");
        QTest::mouseClick(Control<QToolButton>(frm, "TCPButton"), Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.folderCaptions, QStringList{"Select folder"});
        QCOMPARE(dialogs.folderTitles, QStringList{"Please select TCC path"});
        QCOMPARE(Control<QLineEdit>(frm, "TCP")->text(), QString("/chosen/tc"));
        // Filling the field by browsing is not leaving it, so no settings file is created.
        QVERIFY(!AppTestEnv::Exists(env.paths.settingsFile));
    }

    void leavingThePluginFieldAlwaysWritesIt() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        // The module in use at start, compared after the edit below.
        const std::string inUse = frm->Plugin().ModulePath();
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        auto* pc = Control<QTabWidget>(frm, "PC");
        const int advanced = pc->indexOf(Control<QWidget>(frm, "AdvCommon"));
        // ZTP sits on the Advanced tab, so its tab is clicked at the centre of its rectangle to
        // show the field.
        QTest::mouseClick(pc->tabBar(), Qt::LeftButton, {}, pc->tabBar()->tabRect(advanced).center());
        auto* ztp = Control<QLineEdit>(frm, "ZTP");
        // Left unchanged, the field is written all the same.
        QTest::mouseClick(ztp, Qt::LeftButton);
        QTest::keyClick(ztp, Qt::Key_Tab);
        // The setting receives the full path the field shows, even though nothing was typed.
        QCOMPARE(Setting(env.paths.settingsFile, "Plugin"), env.paths.programFolder + "filter.dll");
        QTest::mouseClick(ztp, Qt::LeftButton);
        QTest::keyClick(ztp, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ztp, "%HOME%/x.so");
        // Focus moving to another control of the window is leaving the field.
        QTest::mouseClick(Control<QLineEdit>(frm, "AP"), Qt::LeftButton);
        // The field is stored as typed, with its reference unexpanded.
        QCOMPARE(Setting(env.paths.settingsFile, "Plugin"), std::string("%HOME%/x.so"));
        // Writing the setting does not change the module already in use.
        QCOMPARE(frm->Plugin().ModulePath(), inUse);
    }

    void closingEmptiesTheHostVariableAndTheSelectorsList() {
        AppTestEnv env;
        // At start LSCFGTCC becomes "/opt/tc/", the host path plus its trailing "/".
        setenv("COMMANDER_PATH", "/opt/tc", 1);
        ScriptedDialogs dialogs;
        // Answers No to the one message the run shows while the window closes.
        dialogs.answerMessage(Dialogs::Answer::No);
        TFrm* frm = env.Start(env.Write(env.Doc(), "[X]\r\nFormat_TXT=a\r\n"));
        QCOMPARE(Env("LSCFGTCC"), std::string("/opt/tc/"));
        // Replaces the registry the selector reads with a text registry holding one type library,
        // so FillList lists exactly one entry.
        frm->AxCtl->SetRegistryOpener([] {
            return ParseRegistryText(
                "REGEDIT4\r\n\r\n"
                "[HKEY_CLASSES_ROOT\\TypeLib\\{AAAA0000-0000-0000-0000-000000000001}\\1.0]\r\n"
                "@=\"Sample Library\"\r\n\r\n"
                "[HKEY_CLASSES_ROOT\\TypeLib\\{AAAA0000-0000-0000-0000-000000000001}\\1.0\\0\\win32]\r\n"
                "@=\"C:\\\\sample.tlb\"\r\n");
        });
        frm->AxCtl->FillList();
        QCOMPARE(frm->AxCtl->LB->count(), 1);

        frm->close();

        // After closing, LSCFGTCC is emptied, not removed, the working copy is deleted and the
        // selector's list is cleared.
        QCOMPARE(Env("LSCFGTCC"), std::string());
        QVERIFY(!AppTestEnv::Exists(env.paths.workingCopy));
        QCOMPARE(frm->AxCtl->LB->count(), 0);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot of
// StartupTest in turn.
QTEST_MAIN(StartupTest)
#include "tfrm_startup_test.moc"
