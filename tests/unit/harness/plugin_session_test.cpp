// SPDX-License-Identifier: MIT
// The preview's use of the real sample plugin and its faulty variants: the viewer window and its
// line selector, the close of the list window, thumbnails, and faults the tool survives.
#include "harness/plugin_guard.h"
#include "harness/plugin_session.h"
#include "harness/tcustomthumb.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "harness_test_support.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <csignal>
#include <dlfcn.h>
#include <stdexcept>

namespace {

// Members are built in declaration order: the working copy of groups.ini and the two-line text
// file exist before any test body runs, and the strict dialog fake fails the test on any dialog it
// was not told to expect. ini is not const because a test may write another working copy before
// Load.
class PluginSessionTest : public ::testing::Test {
protected:
    TestFolder dir;
    std::string ini = WriteFile(dir, "listfilter.ini", ReadAll(FixturePath("groups.ini")));
    QString textFile = QFile::decodeName(WriteFile(dir, "notes.txt", "first line\nsecond line\n").c_str());
    ScriptedDialogs dialogs{GTestVerdict()};
    TPreviewFrm preview;
    PluginSession session;

    // The failure output joins the texts of all dialogs shown, so the loader's reason appears in
    // the test log.
    void Load(const char* module) {
        session.Library().ModulePath = PluginPath(module);
        ASSERT_TRUE(session.Load(false, ini, nullptr)) << dialogs.messageTexts().join("; ").toStdString();
    }
    // Returns an empty string when the plugin put no header label into the viewer box, so the
    // contains checks fail instead of dereferencing null.
    QString Header() const {
        auto* header = preview.ViewerParent()->findChild<QLabel*>("SampleViewerHeader");
        return header ? header->text() : QString();
    }
    // Looks up the counter that the test module exports in the loaded handle; -1 when the symbol
    // is absent.
    int CloseCount() const {
        auto count =
            reinterpret_cast<int32_t (*)()>(dlsym(session.Library().Handle, "SampleViewerCloseCount"));
        return count ? count() : -1;
    }
};

TEST_F(PluginSessionTest, ViewerShowsTheLineTheSelectorPicks) {
    Load("sample_viewer");
    struct Case {
        int selector;
        const char* expected;
    } cases[] = {{-1, "forced, line 0: Format_TXT="},
                 {-2, "forced, line 1: Format_HTML="},
                 {-102, "forced, line 101: Format_ACTIVEX="},
                 {0, "plugin's choice, line 1: Format_HTML="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        session.OpenListWindow(&preview, textFile, c.selector, nullptr);
        EXPECT_TRUE(Header().contains(c.expected)) << Header().toStdString();
        // The plugin reads the working copy (its path may show the home folder as "~").
        EXPECT_TRUE(Header().contains(QDir(FilePath(dir, "")).dirName() + "/listfilter.ini"))
            << Header().toStdString();
        // Closing before the next case makes every case open a fresh list window.
        session.CloseListWindow();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PluginSessionTest, HeaderNamesAGroupWhoseNameNeedsItsOwnStorage) {
    // A name too long for the string's inline buffer lives in storage of its own, which the
    // plugin must still hold when it writes the header.
    ini = WriteFile(dir, "listfilter.ini",
                    "[General]\r\n[TXT|LOG|MARKDOWN|RESTRUCTURED]\r\nFormat_TXT=cat\t%1\tText\r\n");
    Load("sample_viewer");
    session.OpenListWindow(&preview, textFile, 0, nullptr);
    EXPECT_TRUE(Header().startsWith("[TXT|LOG|MARKDOWN|RESTRUCTURED] plugin's choice, line 0: Format_TXT="))
        << Header().toStdString();
    session.CloseListWindow();
}

// The preview and the custom thumbnail are dialogs: a title bar and a close button, and no
// minimise or maximise button a window manager might add (a minimised modal preview would leave
// the editor blocked with nothing on screen).
TEST(PreviewWindows, HaveADialogFrameWithoutMinimiseOrMaximise) {
    TPreviewFrm preview;
    TCustomThumb custom;
    for (const QWidget* window :
         {static_cast<const QWidget*>(&preview), static_cast<const QWidget*>(&custom)}) {
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << window->objectName().toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << window->objectName().toStdString();
        // WindowMinMaxButtonsHint covers both buttons, so either one being set fails.
        EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint) << window->objectName().toStdString();
    }
}

TEST(PreviewLayout, ThumbnailBoxIsItsOwnHeightAndKeepsItWhenTheWindowGrows) {
    TPreviewFrm preview;
    preview.show();
    QCoreApplication::processEvents();
    // The height of preview.TV read here, after the first show, is the reference for the resize
    // below.
    EXPECT_EQ(preview.size(), QSize(711, 650));
    // 237 pixels, or more where the platform's fonts need it to show the large thumbnail whole.
    const int height = preview.TV->height();
    EXPECT_GE(height, 237);
    // A 200 by 200 visible region means the large thumbnail is not clipped by its box.
    EXPECT_EQ(preview.BigThumb->visibleRegion().boundingRect().size(), QSize(200, 200));
    preview.resize(800, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.TV->height(), height) << "the viewer takes what the window gains";
}

TEST_F(PluginSessionTest, ListWindowFillsTheViewerBoxAndIsClosedOnce) {
    Load("sample_viewer");
    preview.resize(711, 650);
    preview.show();
    const int before = CloseCount();
    session.OpenListWindow(&preview, textFile, 0, nullptr);
    // A QPointer clears itself when the widget is deleted, which lets the end of the test see that
    // the plugin's window is gone.
    QPointer<QWidget> window = preview.ViewerParent()->findChild<QWidget*>("SampleViewer");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->geometry(), preview.ViewerParent()->rect());
    preview.resize(800, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->geometry(), preview.ViewerParent()->rect()) << "follows the box on resize";

    // Closing the preview first and then calling CloseListWindow twice checks that the plugin's
    // close entry runs exactly once.
    preview.close();
    session.CloseListWindow(); // what the close query does; a second close must do nothing
    session.CloseListWindow();
    EXPECT_EQ(CloseCount(), before + 1);
    EXPECT_FALSE(window);
    EXPECT_FALSE(session.HasListWindow());
}

// A missing file opens no list window and gives an empty thumbnail, and nothing is reported to the
// user.
TEST_F(PluginSessionTest, VanishedFileShowsNothingAndThumbnailsStayEmpty) {
    Load("sample_viewer");
    const QString gone = FilePath(dir, "gone.txt");
    session.OpenListWindow(&preview, gone, 0, nullptr);
    EXPECT_FALSE(session.HasListWindow());
    session.LoadThumbnail(preview.SmallThumb, gone, 0, nullptr);
    EXPECT_TRUE(ThumbPicture(preview.SmallThumb).isNull());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The selector (0 or -1) does not matter here; the size comes from the box: 96 for the small
// thumbnail, 200 for the large one.
TEST_F(PluginSessionTest, StandardThumbnailsTakeTheirBoxSize) {
    Load("sample_viewer");
    session.LoadThumbnail(preview.SmallThumb, textFile, 0, nullptr);
    session.LoadThumbnail(preview.BigThumb, textFile, -1, nullptr);
    EXPECT_EQ(ThumbPicture(preview.SmallThumb).size(), QSize(96, 96));
    EXPECT_EQ(ThumbPicture(preview.BigThumb).size(), QSize(200, 200));
}

// A 600x200 picture fitted to 300x120 keeps its 3:1 ratio: the scale is min(300/600, 120/200) =
// 0.5, giving 300x100. The title uses that size, not the requested 120.
TEST_F(PluginSessionTest, CustomCaptionComesFromThePicturesOwnSize) {
    Load("sample_viewer");
    QImage wide(600, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    const QString png = FilePath(dir, "wide.png");
    ASSERT_TRUE(wide.save(png));
    TCustomThumb custom;
    session.PrepareCustomThumbnail(&custom, 300, 120, png, 0, nullptr);
    EXPECT_EQ(custom.windowTitle(), "300x100 Preview");
    EXPECT_EQ(custom.CustThumb->size(), QSize(300, 100));
}

// Without the bitmap entry, the small thumbnail is cleared, and the custom window falls back to
// the requested 300x120 in its title.
TEST_F(PluginSessionTest, ModuleWithoutBitmapEntryLeavesThumbnailsEmptyWithoutMessage) {
    Load("sv_no_bitmap");
    SetThumbPicture(preview.SmallThumb, QImage(96, 96, QImage::Format_RGB32));
    session.LoadThumbnail(preview.SmallThumb, textFile, 0, nullptr);
    EXPECT_TRUE(ThumbPicture(preview.SmallThumb).isNull()) << "the old picture is cleared first";
    TCustomThumb custom;
    session.PrepareCustomThumbnail(&custom, 300, 120, textFile, 0, nullptr);
    EXPECT_EQ(custom.windowTitle(), "300x120 Preview");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PluginSessionTest, FaultsInsidePluginCallsAreReportedAndSurvived) {
    // The bytes are kept to show at the end that no faulting plugin changed the working copy.
    const QByteArray workingCopy = ReadAll(ini);
    for (const char* module : {"sv_crash_load", "sv_throw_load", "sv_crash_bitmap", "sv_throw_bitmap"}) {
        SCOPED_TRACE(module);
        dialogs.messages.clear();
        // A fault in the load entry gives one message. A fault in the bitmap entry gives two, one
        // for each thumbnail. The same number of Ok answers is queued for the strict fake.
        const int expected = QString(module).contains("load") ? 1 : 2;
        for (int i = 0; i < expected; ++i)
            dialogs.answerMessage(Dialogs::Answer::Ok);
        session.Library().ModulePath = PluginPath(module);
        // Reloading with true switches to this iteration's module even though one is already
        // loaded.
        ASSERT_TRUE(session.Load(true, ini, nullptr));
        // After a load fault the preview must have a new viewer parent, which is how whatever the
        // plugin left half made is removed.
        QWidget* const parentBefore = preview.ViewerParent();
        session.OpenListWindow(&preview, textFile, -1, nullptr);
        if (QString(module).contains("load")) {
            // What the plugin left half made is out of the window, and the window still draws.
            EXPECT_EQ(preview.findChild<QWidget*>("HalfMade"), nullptr);
            EXPECT_NE(preview.ViewerParent(), parentBefore);
            EXPECT_FALSE(preview.grab().isNull());
        }
        session.LoadThumbnail(preview.SmallThumb, textFile, -1, nullptr);
        session.LoadThumbnail(preview.BigThumb, textFile, -1, nullptr);
        session.CloseListWindow();
        EXPECT_EQ(dialogs.messageTexts().count(QString(kPluginCallError)), expected);
        EXPECT_EQ(dialogs.messages.size(), expected);
    }
    EXPECT_EQ(ReadAll(ini), workingCopy);
    // The tool goes on: the good module still works in the same process.
    session.Library().ModulePath = PluginPath("sample_viewer");
    ASSERT_TRUE(session.Load(true, ini, nullptr));
    session.LoadThumbnail(preview.SmallThumb, textFile, 0, nullptr);
    EXPECT_FALSE(ThumbPicture(preview.SmallThumb).isNull());
    session.OpenListWindow(&preview, textFile, 0, nullptr);
    preview.resize(711, 650);
    preview.show();
    QCoreApplication::processEvents();
    auto* viewer = preview.ViewerParent()->findChild<QWidget*>("SampleViewer");
    ASSERT_NE(viewer, nullptr) << "the fresh viewer parent takes the next window";
    EXPECT_EQ(viewer->geometry(), preview.ViewerParent()->rect());
    session.CloseListWindow();
}

// The window the plugin returns is counted as open but never placed in the box, and it is closed
// through the plugin exactly once.
TEST_F(PluginSessionTest, WindowOutsideTheViewerBoxIsLeftAloneAndStillClosedOnce) {
    // An orphan widget, and a value that is no widget at all: neither is used as one.
    for (const char* module : {"sv_orphan_window", "sv_bogus_window"}) {
        SCOPED_TRACE(module);
        session.Library().ModulePath = PluginPath(module);
        ASSERT_TRUE(session.Load(true, ini, nullptr));
        const int before = CloseCount();
        session.OpenListWindow(&preview, textFile, 0, nullptr);
        EXPECT_TRUE(session.HasListWindow());
        EXPECT_EQ(preview.ViewerParent()->findChild<QWidget*>("SampleViewer"), nullptr);
        preview.resize(640, 480);
        QCoreApplication::processEvents();
        session.CloseListWindow();
        EXPECT_EQ(CloseCount(), before + 1);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// GuardedPluginCall returns true when the callable finishes, and false when it throws or raises
// SIGSEGV, SIGFPE, SIGBUS or SIGILL.
TEST(PluginGuard, ExceptionsAndFatalSignalsEndOnlyTheCall) {
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);
    EXPECT_TRUE(GuardedPluginCall([] {}));
    EXPECT_FALSE(GuardedPluginCall([] { throw std::runtime_error("x"); }));
    EXPECT_FALSE(GuardedPluginCall([] {
        // volatile on both the pointer and its target forces the store to really happen, so the
        // write to null raises SIGSEGV.
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }));
    EXPECT_FALSE(GuardedPluginCall([] { std::raise(SIGFPE); }));
    EXPECT_FALSE(GuardedPluginCall([] { std::raise(SIGBUS); }));
    // Nested calls: the inner fault returns to the inner guard only.
    bool outerFinished = false;
    EXPECT_TRUE(GuardedPluginCall([&] {
        // The inner guard takes the SIGILL, so the outer callable runs on and sets outerFinished.
        EXPECT_FALSE(GuardedPluginCall([] { std::raise(SIGILL); }));
        outerFinished = true;
    }));
    EXPECT_TRUE(outerFinished);
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    // Only the SIGSEGV handler is compared, against the one saved before the first call.
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the previous handler is back after the call";
}

} // namespace
