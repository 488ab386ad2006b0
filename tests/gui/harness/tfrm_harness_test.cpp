// SPDX-License-Identifier: MIT
// The plugin test and the thumbnail page on the real main window with the real sample plugin,
// called through the real plugin host (the built program started as a child process): immediate
// writes of the text example, the grid menu's test item, a format-line and a group test through
// the preview window the host shows, plugin faults the tool survives with its data intact, and
// plugins that never return, which the user stops from the editor.
#include "gui/app/app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include "app/plugin_test.h"
#include "editing/format_grid.h"
#include "harness/plugin_guard.h"
#include "harness/plugin_host_client.h"
#include "harness/tcustomthumb.h"
#include "harness/text_thumbnail.h"
#include "harness/thumb_image.h"
#include "support/ini_profile.h"

#include "app/group_list.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <csignal>
#include <functional>

namespace {

const char* const kConfig = "[General]\r\n"
                            "[Thumbnails]\r\n"
                            "TextViewerFontThumbnail=DejaVu Sans,0,0,-11,0,0,0\r\n"
                            "[TXT|LOG]\r\n"
                            "Default=1\r\n"
                            "Format_TXT=%tcc%\\txtconv\t%fn%\tText\r\n"
                            "Format_ACTIVEX={5B1E0DA3-0C1A-4C5E-9F4B-1D2A3B4C5D6E}\t\tControl\r\n"
                            "Format_HTML=%tcc%\\htmlconv\t%fn%\tWeb\r\n"
                            "Format_IMAGE=missingconv\t%fn%\tNowhere\r\n"
                            "Format_TXT=a.exe|b.exe\t%fn%\tCommon\r\n"
                            "\r\n"
                            "[PDF]\r\n"
                            "Format_TXT=%tcc%\\txtconv\t%fn%\tText\r\n"
                            "\r\n";

std::string Plugin(const char* name) {
    return std::string(FC_PLUGIN_DIR) + "/" + name + ".wlx";
}

std::string Thumb(const std::string& ini, const char* key) {
    return ReadIniString("Thumbnails", key, "", ini).value;
}

bool ProcessGone(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Gone, or ended and waiting for whoever adopted it to collect it.
bool ProcessEnded(qint64 pid) {
    if (ProcessGone(pid)) return true;
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

qint64 PidIn(const QString& marker) {
    QFile file(marker);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

} // namespace

class TFrmHarnessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppTestEnv> env;
    TFrm* frm = nullptr;
    QString sample;
    QString probe;
    QString marker;
    QString childMarker;

    void OpenGroup(int focusedRow) {
        Click(frm, "TXT|LOG");
        QCOMPARE(Control<FormatGrid>(frm, "FS")->RowCount(), 5);
        if (focusedRow >= 0)
            Control<FormatGrid>(frm, "FS")->setCurrentIndex(
                Control<FormatGrid>(frm, "FS")->model()->index(focusedRow, 1));
    }
    // What the host's windows showed in the last test (FILTER_CFG_HOST_PROBE), then forgotten.
    QString TakeProbe() {
        QFile file(probe);
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        QFile::remove(probe);
        return text;
    }
    PluginHostClient* Host() const { return frm->findChild<PluginHostClient*>("PluginHost"); }
    // The next plugin call starts a fresh host that loads `module`.
    void UseFreshHost(const char* module) {
        frm->Plugin().SetModulePath(Plugin(module));
        Host()->Shutdown();
    }
    // Chooses `module` as a user does: the browse button of the module field on the common
    // "Advanced" page, the file dialog answered with it. The view stays the common one.
    void ChooseModule(ScriptedDialogs& dialogs, const std::string& module) {
        QTest::mouseClick(frm->EGS, Qt::LeftButton);
        auto* pc = Control<QTabWidget>(frm, "PC");
        const int advanced = pc->indexOf(Control<QWidget>(frm, "AdvCommon"));
        QTest::mouseClick(pc->tabBar(), Qt::LeftButton, {}, pc->tabBar()->tabRect(advanced).center());
        QCOMPARE(pc->currentIndex(), advanced);
        dialogs.answerOpenFile(QString::fromStdString(module));
        QTest::mouseClick(Control<QToolButton>(frm, "ZTPButton"), Qt::LeftButton);
    }
    // Opens the grid's menu where a right click opens it: on the focused row, or below the rows
    // when none is focused.
    QMenu* GridMenu() {
        auto* fs = Control<FormatGrid>(frm, "FS");
        const QRect row = fs->visualRect(fs->currentIndex());
        const QPoint at = row.isValid() ? row.center() : QPoint(5, fs->viewport()->height() - 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, fs->viewport()->mapToGlobal(at));
        QApplication::sendEvent(fs->viewport(), &event);
        return fs->FSpopup;
    }
    // The grid menu's "Test this format line..." item, chosen with the mouse.
    void TestFocusedLine() {
        QMenu* menu = GridMenu();
        QVERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(Control<FormatGrid>(frm, "FS")->TestFmt).center());
    }
    // Chooses `file` for the plugin's example as a user does: the browse button of the thumbnail
    // page's file field, the file dialog answered with it.
    void ChooseThumbFile(ScriptedDialogs& dialogs, const QString& file) {
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        dialogs.answerOpenFile(file);
        QTest::mouseClick(Control<QToolButton>(frm, "ThumbFileButton"), Qt::LeftButton);
    }
    // Runs `start`; once the plugin hangs (its marker appears) runs `whileHanging` inside the
    // editor's wait, which must end the hung process. Gives the hung process id (0 when it never
    // hung); a process still alive afterwards fails the test and is stopped, so nothing hangs.
    qint64 WhileHanging(const std::function<void()>& start, const std::function<void(qint64)>& whileHanging) {
        QFile::remove(marker);
        qint64 pid = 0;
        bool ended = true;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            QFile file(marker);
            if (!file.open(QIODevice::ReadOnly)) return;
            poll.stop();
            pid = file.readAll().trimmed().toLongLong();
            whileHanging(pid);
            ended = QTest::qWaitFor([&] { return ProcessGone(pid); }, 2000);
            if (!ended) Host()->Stop();
        });
        poll.start();
        start();
        poll.stop();
        if (!ended) qWarning("the hung plugin process outlived the user's stop");
        return ended ? pid : -pid;
    }
    // Runs `start`; once `ready` holds, runs `during` inside the editor's wait for the plugin,
    // which must end the call. False when `ready` never held. A call still running ten seconds
    // later is stopped, so a failing test never hangs.
    bool DuringCall(const std::function<void()>& start, const std::function<bool()>& ready,
                    const std::function<void()>& during) {
        bool ran = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!ready()) return;
            poll.stop();
            ran = true;
            during();
        });
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, this, [&] {
            qWarning("the plugin call outlived the test's end of it");
            Host()->Stop();
        });
        poll.start();
        limit.start(10000);
        start();
        return ran;
    }
    bool PreviewShown() {
        QFile file(probe);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("window=PreviewFrm\n");
    }

private Q_SLOTS:
    void init() {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        env = std::make_unique<AppTestEnv>();
        QDir().mkpath(QString::fromStdString(env->Root() + "host"));
        env->Write(env->Root() + "host/txtconv", "x");
        env->Write(env->Root() + "host/htmlconv", "x");
        sample = QString::fromStdString(env->Write(env->Doc("notes.txt"), "first line\nsecond line\n"));
        // The host folder and the module, as the tool settings name them.
        env->Write(env->paths.settingsFile, "[General]\r\nSubstTCPathIfEmpty=" + env->Root() +
                                                "host\r\nPlugin=" + Plugin("sample_viewer") + "\r\n");
        frm = env->Start(env->Write(env->Doc(), kConfig));
        QVERIFY(frm);
        QCOMPARE(frm->Plugin().ModulePath(), Plugin("sample_viewer"));
        PluginHostClient::SetHostProgram(FC_PROBE_HOST);
        probe = QString::fromStdString(env->Root() + "probe.txt");
        marker = QString::fromStdString(env->Root() + "hang.pid");
        qputenv("FILTER_CFG_HOST_PROBE", probe.toUtf8());
        qputenv("SV_HANG_MARKER", marker.toUtf8());
        childMarker = QString::fromStdString(env->Root() + "child.pid");
        qputenv("SV_CHILD_MARKER", childMarker.toUtf8());
        qunsetenv("FILTER_CFG_HOST_PROBE_CUSTOM");
        qunsetenv("FILTER_CFG_HOST_PROBE_HOLD");
    }
    void cleanup() { env.reset(); }

    void thumbnailKeysAreWrittenAtOnceAndRedrawTheExample() {
        ScriptedDialogs dialogs;
        const std::string ini = frm->WorkingCopy();
        Control<QCheckBox>(frm, "AA")->click();
        QCOMPARE(Thumb(ini, "Antialiasing"), std::string("yes"));
        Control<QComboBox>(frm, "DCF")->setCurrentIndex(2);
        Q_EMIT Control<QComboBox>(frm, "DCF")->activated(2);
        QCOMPARE(Thumb(ini, "BitsForSimpleText"), std::string("2"));
        QCOMPARE(ThumbPicture(Control<QLabel>(frm, "TI")).colorCount(), 256);
        Control<QComboBox>(frm, "MR")->setCurrentIndex(1);
        Q_EMIT Control<QComboBox>(frm, "MR")->activated(1);
        QCOMPARE(Thumb(ini, "SimpleWrapPlainText"), std::string("yes"));
        const QImage expected = DrawTextThumbnail(
            frm->Codec().FromUi(Control<QTextEdit>(frm, "RE")->toPlainText()), QSize(96, 96),
            frm->CollectCommon().VFT, TextThumbSettings{2, true, true}, frm->Codec());
        QCOMPARE(ThumbPicture(Control<QLabel>(frm, "TI")), expected);
        Control<QCheckBox>(frm, "AA")->click();
        QCOMPARE(Thumb(ini, "Antialiasing"), std::string("no"));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void menuItemFollowsTheFocusedRowAndThePlugin() {
        ScriptedDialogs dialogs;
        struct Case {
            const char* module;
            int row;
            bool enabled;
            const char* caption;
        } cases[] = {
            {"sample_viewer", -1, false, "Test is disabled: Converter not found!"},
            {"sample_viewer", 2, true, "&Test this format line..."},
            {"sample_viewer", 1, true, "&Test this format line..."},
            {"sample_viewer", 3, false, "Test is disabled: Converter not found!"},
            {"sample_viewer", 4, false, "Test is disabled for Common Converters"},
            {"sv_no_features", 2, false, "Test mode is not supported by your version of the plugin"},
        };
        const char* chosen = "";
        for (const Case& c : cases) {
            if (std::string(chosen) != c.module) {
                // A new module is taken by a reload, as a choice in the module field does.
                ChooseModule(dialogs, Plugin(c.module));
                OpenGroup(-1);
                chosen = c.module;
            }
            if (c.row >= 0)
                Control<FormatGrid>(frm, "FS")->setCurrentIndex(
                    Control<FormatGrid>(frm, "FS")->model()->index(c.row, 1));
            else
                Control<FormatGrid>(frm, "FS")->setCurrentIndex(QModelIndex());
            QMenu* menu = GridMenu();
            QCOMPARE(Control<FormatGrid>(frm, "FS")->TestFmt->isEnabled(), c.enabled);
            QCOMPARE(Control<FormatGrid>(frm, "FS")->TestFmt->text(), QString(c.caption));
            menu->hide();
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void formatLineTestShowsTheForcedLineInTheHostsPreview() {
        ScriptedDialogs dialogs;
        OpenGroup(2);
        dialogs.answerOpenFile(sample);
        // The preview asks for a custom thumbnail before it is closed with Escape.
        qputenv("FILTER_CFG_HOST_PROBE_CUSTOM", "300x120");
        TestFocusedLine();
        QCOMPARE(frm->Plugin().LastTestMode(), PluginTest::TestMode::FormatLine);
        QCOMPARE(frm->LastChosenFile(), sample);
        QCOMPARE(dialogs.fileCalls.first().request.title, QString("Open file to preview"));
        QVERIFY(dialogs.fileCalls.first().request.filter.startsWith("*.txt;*.log"));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(frm->SB->currentMessage(), QString());

        const QString shown = TakeProbe();
        const QString preview =
            "window=PreviewFrm\ntitle=[notes.txt] - Preview\ntag=100\nviewer=SampleViewer\n"
            "label=[TXT|LOG] forced, line 1: Format_HTML=";
        QVERIFY2(shown.startsWith(preview), qPrintable(shown));
        // The large thumbnail is shown whole in the window's first layout, in a thumbnails box of
        // at least 237 pixels (more where the platform's fonts need it).
        QVERIFY2(shown.contains("SmallThumb=96x96\nBigThumb=200x200\nBigThumbShown=200x200\nTV="),
                 qPrintable(shown));
        QVERIFY2(shown.contains("\nCST=enabled\nW=200\nH=200\nend\n"), qPrintable(shown));
        const qsizetype tv = shown.indexOf("\nTV=") + 4;
        QVERIFY2(shown.mid(tv, shown.indexOf('\n', tv) - tv).toInt() >= 237, qPrintable(shown));
        // A custom thumbnail of the asked size came from the preview; once the preview closed, the
        // plugin had its viewer window back and nothing of it was left in the viewer box.
        QVERIFY2(shown.endsWith("window=CustomThumb\ntitle=300x120 Preview\nCustThumb=300x120\nend\n"
                                "closed PreviewFrm, left=\n"),
                 qPrintable(shown));
    }

    // The preview's file dialog starts in the folder of the last chosen file, and the preview
    // is titled with the file's name: file-system paths, whatever the document's decoding.
    void thePreviewedFileIsAPathInAWindows1252Document() {
        ScriptedDialogs dialogs;
        const std::string latin = env->Write(env->Doc("latin.ini"), std::string(kConfig) + ";caf\xe9\r\n");
        // The common settings' store completes the keys this configuration lacks, so Open first
        // offers the changed working copy for saving, as exit would.
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(latin));
        QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(frm->DocumentPath(), latin);
        QVERIFY(!frm->Codec().IsUtf8());
        const QString folder = QString::fromStdString(env->Root()) + QStringLiteral("docs/\u0100caf\u00e9");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/\u0100notes.txt");
        QVERIFY(QFile::copy(sample, file));
        frm->RememberChosenFile(file);
        OpenGroup(2);
        dialogs.answerOpenFile(file);
        TestFocusedLine();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(QDir(dialogs.fileCalls.at(1).request.folder).canonicalPath(), QDir(folder).canonicalPath());
        const QString shown = TakeProbe();
        QVERIFY2(shown.contains(QStringLiteral("title=[\u0100notes.txt] - Preview\n")), qPrintable(shown));

        // The example's file field names the same file: its thumbnail is generated from it.
        dialogs.answerOpenFile(file);
        Control<QToolButton>(frm, "ThumbFileButton")->click();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(frm->LastChosenFile(), file);
        QCOMPARE(ThumbPicture(Control<QLabel>(frm, "ThImg")).size(), QSize(96, 96));
        ClearThumbPicture(Control<QLabel>(frm, "ThImg"));
        Control<QComboBox>(frm, "MR")->setCurrentIndex(1);
        Q_EMIT Control<QComboBox>(frm, "MR")->activated(1);
        QCOMPARE(ThumbPicture(Control<QLabel>(frm, "ThImg")).size(), QSize(96, 96));
    }

    void testWithoutFocusedRowOrWithCancelDoesNothing() {
        ScriptedDialogs dialogs;
        OpenGroup(-1);
        auto* fs = Control<FormatGrid>(frm, "FS");
        // The item's key works without the menu, whatever the menu showed last: without a
        // focused row no dialog may appear.
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        fs->setFocus();
        fs->setCurrentIndex(QModelIndex());
        QVERIFY(fs->hasFocus() && fs->TestFmt->isEnabled());
        QTest::keyClick(fs, Qt::Key_T, Qt::ControlModifier);
        dialogs.answerOpenFile(QString());
        frm->TEX->trigger();
        QVERIFY(frm->LastChosenFile().isEmpty());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void pluginFaultsAreSurvivedWithTheWorkingCopyIntact() {
        const QString guarded(kPluginCallError), ended(kPluginEndedText);
        struct Case {
            const char* module;
            QStringList messages;
            bool previewShown;
        } cases[] = {
            {"sv_crash_load", {guarded}, true},
            {"sv_throw_load", {guarded}, true},
            {"sv_crash_bitmap", {guarded, guarded}, true},
            {"sv_throw_bitmap", {guarded, guarded}, true},
            {"sv_abort_load", {ended}, false},
            {"sv_stdout_noise", {}, true}, // what a plugin prints never reaches the message stream
        };
        for (const Case& c : cases) {
            ScriptedDialogs dialogs;
            ChooseModule(dialogs, Plugin(c.module));
            const std::string before = AppTestEnv::Read(frm->WorkingCopy());
            const std::string document = AppTestEnv::Read(env->Doc());
            dialogs.answerOpenFile(sample);
            for (int i = 0; i < c.messages.size(); ++i)
                dialogs.answerMessage(Dialogs::Answer::Ok);
            frm->TEX->trigger();
            QVERIFY2(dialogs.done(), qPrintable(QString(c.module) + ": " + dialogs.report()));
            QStringList texts;
            for (const auto& m : dialogs.messages)
                texts << m.text;
            QCOMPARE(texts, c.messages);
            QCOMPARE(TakeProbe().contains("title=[notes.txt] - Preview"), c.previewShown);
            QCOMPARE(AppTestEnv::Read(frm->WorkingCopy()), before);
            QCOMPARE(AppTestEnv::Read(env->Doc()), document);
        }
        // The tool goes on: the good module shows the file again.
        ScriptedDialogs dialogs;
        ChooseModule(dialogs, Plugin("sample_viewer"));
        dialogs.answerOpenFile(sample);
        frm->TEX->trigger();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(TakeProbe().contains("\nlabel=[TXT|LOG] plugin's choice, line 1"));
    }

    void hangingPluginIsStoppedFromTheResponsiveEditor() {
        enum class Stop { Button, Escape };
        struct Case {
            const char* module;
            bool generate; // through Generate on the thumbnail page instead of a group test
            bool asksFile; // the hang comes after the file dialog
            Stop stop;
        } cases[] = {
            {"sv_hang_params", false, false, Stop::Escape}, {"sv_hang_features", false, false, Stop::Button},
            {"sv_hang_load", false, true, Stop::Button},    {"sv_hang_bitmap", false, true, Stop::Escape},
            {"sv_hang_bitmap", true, false, Stop::Button},
        };
        frm->ETS->click(); // the thumbnail page, with the field typed into and Generate
        for (const Case& c : cases) {
            const QString name = QString(c.module) + (c.generate ? " (Generate)" : "");
            ScriptedDialogs dialogs;
            UseFreshHost(c.module);
            frm->RememberChosenFile(sample);
            if (c.asksFile) dialogs.answerOpenFile(sample);
            const std::string before = AppTestEnv::Read(frm->WorkingCopy());
            const std::string document = AppTestEnv::Read(env->Doc());
            auto* running = frm->SB->findChild<QWidget*>("PluginRunning");
            auto* stopButton = frm->SB->findChild<QPushButton*>("PluginStop");
            QVERIFY(running && stopButton);
            bool answered = false;
            const qint64 pid = WhileHanging(
                [&] {
                    if (c.generate)
                        Control<QPushButton>(frm, "RegenButton")->click();
                    else
                        frm->TEX->trigger();
                },
                [&](qint64) {
                    QVERIFY(Host()->Busy());
                    QVERIFY(running->isVisible());
                    // A key press the editor's event loop must deliver, answered within a second;
                    // while a test's preview is up the editor refuses it, as behind a modal window.
                    const QString was = Control<QLineEdit>(frm, "ThumbFile")->text();
                    QCoreApplication::postEvent(
                        Control<QLineEdit>(frm, "ThumbFile"),
                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Question, Qt::NoModifier, "?"));
                    if (c.asksFile && !c.generate) {
                        QCoreApplication::processEvents();
                        QCOMPARE(Control<QLineEdit>(frm, "ThumbFile")->text(), was);
                    } else {
                        QTRY_COMPARE_WITH_TIMEOUT(Control<QLineEdit>(frm, "ThumbFile")->text(), was + "?",
                                                  1000);
                        Control<QLineEdit>(frm, "ThumbFile")->setText(was);
                    }
                    answered = true;
                    if (c.stop == Stop::Button)
                        QTest::mouseClick(stopButton, Qt::LeftButton);
                    else
                        QTest::keyClick(Control<QLineEdit>(frm, "ThumbFile"), Qt::Key_Escape);
                });
            QVERIFY2(pid > 0, qPrintable(name + ": the plugin never hung, or outlived the stop"));
            QVERIFY2(answered, qPrintable(name));
            QVERIFY2(dialogs.done(), qPrintable(name + ": " + dialogs.report()));
            QTRY_VERIFY2(ProcessGone(pid), qPrintable(name));
            QVERIFY(!Host()->Busy());
            QCOMPARE(Host()->ChildPid(), 0);
            QVERIFY(!running->isVisible());
            QCOMPARE(frm->SB->currentMessage(), QString(kPluginStoppedText));
            QCOMPARE(AppTestEnv::Read(frm->WorkingCopy()), before);
            QCOMPARE(AppTestEnv::Read(env->Doc()), document);
            // Editing goes on: a thumbnail setting still reaches the working copy at once.
            const std::string antialiasing = Thumb(frm->WorkingCopy(), "Antialiasing");
            Control<QCheckBox>(frm, "AA")->click();
            QVERIFY2(Thumb(frm->WorkingCopy(), "Antialiasing") != antialiasing, qPrintable(name));
        }
        // The next test starts a fresh host.
        ScriptedDialogs dialogs;
        UseFreshHost("sample_viewer");
        dialogs.answerOpenFile(sample);
        frm->TEX->trigger();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(TakeProbe().contains("title=[notes.txt] - Preview"));
    }

    void closingTheEditorDuringAHangEndsTheHost() {
        ScriptedDialogs dialogs;
        UseFreshHost("sv_hang_load");
        dialogs.answerOpenFile(sample);
        dialogs.answerMessage(Dialogs::Answer::No); // keep the document as it is, if asked
        bool closed = false;
        const qint64 pid = WhileHanging([&] { frm->TEX->trigger(); }, [&](qint64) { closed = frm->close(); });
        QVERIFY(pid > 0);
        QVERIFY(closed);
        QTRY_VERIFY(ProcessGone(pid));
        QVERIFY(!Host()->Busy());
    }

    void hostThatCannotStartIsReportedAndTheTestDoesNotStart() {
        ScriptedDialogs dialogs;
        PluginHostClient::SetHostProgram(QString::fromStdString(env->Root() + "no-such-program"));
        dialogs.answerMessage(Dialogs::Answer::Ok);
        frm->TEX->trigger(); // no file dialog follows
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY2(dialogs.messages.first().text.startsWith(
                     "The plugin host could not be started: " + QString::fromStdString(env->Root()) +
                     "no-such-program"),
                 qPrintable(dialogs.messages.first().text));
        QVERIFY(!Host()->Busy());
    }

    void moduleChoiceReloadsAndSetsTheCustomBox() {
        ScriptedDialogs dialogs;
        ChooseModule(dialogs, Plugin("sv_no_bitmap"));
        QVERIFY(!frm->Plugin().CustomBoxEnabled());
        ChooseModule(dialogs, Plugin("sample_viewer"));
        QVERIFY(frm->Plugin().CustomBoxEnabled());
        const std::string invalid = Plugin("sv_no_close");
        dialogs.answerMessage(Dialogs::Answer::Ok);
        ChooseModule(dialogs, invalid);
        QCOMPARE(dialogs.messages.last().text, QString::fromStdString("Invalid WLX plugin " + invalid + "!"));
        QCOMPARE(Control<QLineEdit>(frm, "ZTP")->text(), QString::fromStdString(invalid));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void generateWithoutAFileAsksOnceAndFetchesOnce() {
        frm->RememberChosenFile(QString());
        {
            ScriptedDialogs dialogs;
            dialogs.answerOpenFile(QString()); // cancelled: nothing changes
            Control<QPushButton>(frm, "RegenButton")->click();
            QCOMPARE(dialogs.fileCalls.first().request.title, QString("Open a file for thumbnail preview"));
            QCOMPARE(Control<QLabel>(frm, "PFL")->text(), QString("Preview File has not yet been selected"));
            QVERIFY(ThumbPicture(Control<QLabel>(frm, "ThImg")).isNull());
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        }
        // A faulting thumbnail call shows its message once per fetch: one choice, one fetch.
        {
            ScriptedDialogs dialogs;
            ChooseModule(dialogs, Plugin("sv_throw_bitmap"));
            QTest::mouseClick(frm->ETS, Qt::LeftButton);
        }
        const QString spaced =
            QString::fromStdString(env->Write(env->Doc("my notes.txt"), "first line\nsecond line\n"));
        ScriptedDialogs dialogs;
        dialogs.answerOpenFile(spaced);
        dialogs.answerMessage(Dialogs::Answer::Ok);
        Control<QPushButton>(frm, "RegenButton")->click();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(Control<QLineEdit>(frm, "ThumbFile")->text(), "\"" + spaced + "\"");
        QCOMPARE(frm->LastChosenFile(), spaced);
        QCOMPARE(Control<QLabel>(frm, "PFL")->text(), spaced);
    }

    void quotedFieldNamesAreTheFilesTheyShow() {
        ScriptedDialogs dialogs;
        const QString spaced =
            QString::fromStdString(env->Write(env->Doc("my notes.txt"), "first line\nsecond line\n"));
        dialogs.answerOpenFile(spaced);
        Control<QToolButton>(frm, "ThumbFileButton")->click();
        QCOMPARE(frm->LastChosenFile(), spaced);
        QCOMPARE(ThumbPicture(Control<QLabel>(frm, "ThImg")).size(), QSize(96, 96));
        // A change of MR regenerates from the quoted field, which names a readable file.
        ClearThumbPicture(Control<QLabel>(frm, "ThImg"));
        Control<QComboBox>(frm, "MR")->setCurrentIndex(1);
        Q_EMIT Control<QComboBox>(frm, "MR")->activated(1);
        QCOMPARE(ThumbPicture(Control<QLabel>(frm, "ThImg")).size(), QSize(96, 96));
        // A module path with a blank, chosen through the module field's browse button.
        const QString folder = QString::fromStdString(env->Root() + "plug ins");
        QDir().mkpath(folder);
        const QString module = folder + "/sv_no_bitmap.wlx";
        QVERIFY(QFile::copy(QString::fromStdString(Plugin("sv_no_bitmap")), module));
        dialogs.answerOpenFile(module);
        Control<QToolButton>(frm, "ZTPButton")->click();
        QCOMPARE(frm->Plugin().ModulePath(), module.toStdString());
        QVERIFY2(!frm->Plugin().CustomBoxEnabled(), "the chosen module loaded");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // The module is rebuilt at the same path and chosen again: the next test runs the new code.
    void aModuleChosenAgainRunsItsRebuiltCode() {
        ScriptedDialogs dialogs;
        QDir().mkpath(QString::fromStdString(env->Root() + "plug"));
        const QString module = QString::fromStdString(env->Root() + "plug/viewer.wlx");
        struct Build {
            const char* variant;
            const char* smallThumb;
            bool customBox;
        } builds[] = {{"sample_viewer", "SmallThumb=96x96", true},
                      {"sv_no_bitmap", "SmallThumb=none", false}};
        for (const Build& build : builds) {
            // A build writes a new file in place of the old one, as a linker does.
            QFile::remove(module);
            QVERIFY(QFile::copy(QString::fromStdString(Plugin(build.variant)), module));
            dialogs.answerOpenFile(module);
            Control<QToolButton>(frm, "ZTPButton")->click();
            QCOMPARE(frm->Plugin().CustomBoxEnabled(), build.customBox);
            dialogs.answerOpenFile(sample);
            frm->TEX->trigger();
            const QString shown = TakeProbe();
            QVERIFY2(shown.contains("\n" + QString(build.smallThumb) + "\n"),
                     qPrintable(build.variant + shown));
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A child that the plugin starts ends with its host: when the user stops the test, when the
    // host crashes, and when the tool closes.
    void aPluginsOwnChildEndsWithItsHost() {
        enum class End { Stop, HostCrash, CloseTool };
        for (const End end : {End::Stop, End::HostCrash, End::CloseTool}) {
            const QString name = QString::number(static_cast<int>(end));
            ScriptedDialogs dialogs;
            UseFreshHost("sv_spawn_child");
            QFile::remove(childMarker);
            QFile::remove(probe);
            dialogs.answerOpenFile(sample);
            qint64 child = 0;
            if (end == End::CloseTool) {
                frm->TEX->trigger(); // the preview is closed at once; host and child live on
                child = PidIn(childMarker);
                QVERIFY2(child > 0 && !ProcessEnded(child), qPrintable(name));
                dialogs.answerMessage(Dialogs::Answer::No); // keep the document as it is, if asked
                QVERIFY(frm->close());
            } else {
                qputenv("FILTER_CFG_HOST_PROBE_HOLD", "1");
                if (end == End::HostCrash) dialogs.answerMessage(Dialogs::Answer::Ok);
                const bool ran = DuringCall(
                    [&] { frm->TEX->trigger(); }, [&] { return PreviewShown(); },
                    [&] {
                        child = PidIn(childMarker);
                        QVERIFY(child > 0 && !ProcessEnded(child));
                        if (end == End::Stop)
                            QTest::mouseClick(frm->SB->findChild<QPushButton*>("PluginStop"), Qt::LeftButton);
                        else
                            ::kill(static_cast<pid_t>(Host()->ChildPid()), SIGABRT);
                    });
                qunsetenv("FILTER_CFG_HOST_PROBE_HOLD");
                QVERIFY2(ran, qPrintable(name));
                QVERIFY2(dialogs.done(), qPrintable(name + ": " + dialogs.report()));
            }
            QVERIFY2(child > 0, qPrintable(name));
            QTRY_VERIFY2(ProcessEnded(child), qPrintable(name));
        }
    }

    // While a test's preview is open the editor takes no input but its Stop button and Escape.
    void theEditorRefusesInputWhileAPreviewIsOpen() {
        ScriptedDialogs dialogs;
        OpenGroup(2);
        auto* ext = Control<QLineEdit>(frm, "Ext");
        const QString group = ext->text();
        const std::string working = AppTestEnv::Read(frm->WorkingCopy());
        const std::string document = AppTestEnv::Read(env->Doc());
        qputenv("FILTER_CFG_HOST_PROBE_HOLD", "1");
        dialogs.answerOpenFile(sample);
        const bool ran =
            DuringCall([&] { frm->TEX->trigger(); }, [&] { return PreviewShown(); },
                       [&] {
                           Click(frm, "PDF");
                           QTest::mouseClick(ext, Qt::LeftButton);
                           QTest::keyClicks(ext, "X");
                           QTest::keyClick(ext, Qt::Key_Tab);
                           QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
                           QCOMPARE(ext->text(), group);
                           QCOMPARE(frm->LV->currentIndex().data().toString(), QString("TXT|LOG"));
                           QVERIFY(Host()->Busy());
                           QTest::mouseClick(frm->SB->findChild<QPushButton*>("PluginStop"), Qt::LeftButton);
                       });
        qunsetenv("FILTER_CFG_HOST_PROBE_HOLD");
        QVERIFY(ran);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(!Host()->Busy());
        QCOMPARE(AppTestEnv::Read(frm->WorkingCopy()), working);
        QCOMPARE(AppTestEnv::Read(env->Doc()), document);
        QVERIFY(!QDir(QString::fromStdString(env->Root() + "docs/Cfg_Backup")).exists());
        // Once the test ended the editor takes input again.
        QTest::mouseClick(ext, Qt::LeftButton);
        QTest::keyClicks(ext, "X");
        QCOMPARE(ext->text(), group + "X");
    }

    // The custom size box keeps the user's values when the plugin host starts anew.
    void theCustomSizeOutlivesTheHost() {
        ScriptedDialogs dialogs;
        dialogs.answerOpenFile(sample);
        qputenv("FILTER_CFG_HOST_PROBE_CUSTOM", "300x120");
        frm->TEX->trigger();
        qunsetenv("FILTER_CFG_HOST_PROBE_CUSTOM");
        QVERIFY(TakeProbe().contains("title=300x120 Preview\n"));
        UseFreshHost("sample_viewer");
        dialogs.answerOpenFile(sample);
        frm->TEX->trigger();
        const QString shown = TakeProbe();
        QVERIFY2(shown.contains("\nW=300\nH=120\n"), qPrintable(shown));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A module chosen while the plugin is busy is loaded once the running call has ended.
    void aModuleChosenWhileBusyIsLoadedAfterwards() {
        frm->ETS->click();
        ScriptedDialogs dialogs;
        UseFreshHost("sv_hang_bitmap");
        frm->RememberChosenFile(sample);
        const std::string chosen = Plugin("sv_no_bitmap");
        const qint64 pid = WhileHanging([&] { Control<QPushButton>(frm, "RegenButton")->click(); },
                                        [&](qint64) {
                                            dialogs.answerOpenFile(QString::fromStdString(chosen));
                                            Control<QToolButton>(frm, "ZTPButton")->click();
                                            QTest::mouseClick(frm->SB->findChild<QPushButton*>("PluginStop"),
                                                              Qt::LeftButton);
                                        });
        QVERIFY(pid > 0);
        QCOMPARE(frm->Plugin().ModulePath(), chosen);
        QVERIFY(Host()->Loaded());
        QVERIFY(!frm->Plugin().CustomBoxEnabled());
        dialogs.answerOpenFile(sample);
        frm->TEX->trigger();
        QVERIFY(TakeProbe().contains("\nSmallThumb=none\n"));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void generateFetchesThePluginsOwnThumbnail() {
        ScriptedDialogs dialogs;
        ChooseThumbFile(dialogs, sample);
        QCOMPARE(Control<QLineEdit>(frm, "ThumbFile")->text(), sample);
        QCOMPARE(Control<QLabel>(frm, "PFL")->text(), sample);
        QCOMPARE(ThumbPicture(Control<QLabel>(frm, "ThImg")).size(), QSize(96, 96));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(TFrmHarnessTest)
#include "tfrm_harness_test.moc"
