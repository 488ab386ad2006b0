// SPDX-License-Identifier: MIT
// The window around the document: what an empty start says, the caption's modified marker,
// "Open Recent", the placement kept across runs, the Help menu, the minimum size and the
// thumbnail page under a dark palette.
#include "app/group_list.h"
#include "app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/ini_profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>

namespace {

// The caption as the window system shows it (the marker placeholder resolved).
QString ShownTitle(TFrm* frm) {
    // Reads the caption from the native window rather than from the widget, so the "[*]"
    // placeholder is already replaced by the marker or dropped; windowHandle() is null until the
    // widget has a native window, so this needs a window that has been shown.
    return frm->windowHandle()->title();
}

// Opens `menu` by clicking its title at the centre of its action's geometry on the menu bar, then
// waits until the popup is exposed so that clicks on its items land on a mapped window; a QVERIFY
// failure here returns only from this helper.
void OpenMenu(TFrm* frm, QMenu* menu) {
    QMenuBar* bar = frm->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
}

// Clicks `item` of the menu bar's `menu`.
void ChooseFromMenu(TFrm* frm, QMenu* menu, QAction* item) {
    OpenMenu(frm, menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // The popup closing is the sign that the click reached the item and triggered it.
    QTRY_VERIFY(!menu->isVisible());
}

// File > Open Recent > the entry numbered `number` (from 1), as the pointer chooses it.
void ChooseRecent(TFrm* frm, int number) {
    // The submenu entry is clicked, not hovered, so the test does not depend on the hover delay.
    OpenMenu(frm, frm->File1);
    QTest::mouseClick(frm->File1, Qt::LeftButton, {},
                      frm->File1->actionGeometry(frm->OpenRecent1->menuAction()).center());
    // The submenu opens a moment after the press, as it does under the pointer.
    QTRY_VERIFY(frm->OpenRecent1->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(frm->OpenRecent1));
    // value() gives a null action for a number past the end, so a missing entry fails the QVERIFY
    // below instead of crashing; number 2 is the second action.
    QAction* entry = frm->OpenRecent1->actions().value(number - 1);
    QVERIFY(entry);
    QTest::mouseClick(frm->OpenRecent1, Qt::LeftButton, {}, frm->OpenRecent1->actionGeometry(entry).center());
    // Choosing an entry closes the whole chain, File included.
    QTRY_VERIFY(!frm->File1->isVisible());
}

QStringList RecentTexts(TFrm* frm) {
    // Emitting aboutToShow lets the menu rebuild its entries as it would before opening, without
    // showing it; the texts keep their "&1 " style accelerator prefix, which the tests compare
    // too.
    Q_EMIT frm->OpenRecent1->aboutToShow();
    QStringList texts;
    for (QAction* action : frm->OpenRecent1->actions())
        texts << action->text();
    return texts;
}

// Types `text` into the field a click has focused, replacing what it held.
// Clicks the box of a check box, where a user ticks it.
void Tick(QCheckBox* box) {
    // Clicks 8 pixels in from the left edge at half the height, where the indicator is drawn in a
    // left-to-right layout.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The click focuses the field and Ctrl+A selects all it holds, so the typed text replaces it; for
// a spin box, typing alone does not store the value in the document.
void TypeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// How many pixels of `image` differ from its top left pixel by more than a third of the range
// in lightness: the ink drawn on it.
int InkPixels(const QImage& image) {
    // The top left pixel is taken as the background, so the grabbed image must show bare
    // background in that corner.
    const int background = QColor(image.pixel(0, 0)).lightness();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(QColor(image.pixel(x, y)).lightness() - background) > 85) ++ink;
    return ink;
}

// The part of every caption after the document's bracketed name and " - ".
const QString kTitle = "Tavolux Plugin Configurator 2.0";

} // namespace

// Each test builds its own AppTestEnv, and ScriptedDialogs answers the dialogs in the order the
// answers were queued; done() then checks that every answer was used and report() says which were
// not.
class WindowStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Makes Qt use its own widget dialogs instead of the platform's, so a modal dialog is a
    // QWidget that activeModalWidget() can find and close.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // ---- an empty start ----

    void aStartWithoutADocumentSaysWhatItEditsAndHowToOpenAnother() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start();
        QVERIFY(frm);
        const QString path = QString::fromStdString(env.paths.programFolder + "listfilter.ini");
        // With no document, the status bar names the default document in the program folder and
        // the shortcut that opens another.
        QVERIFY2(frm->SB->currentMessage().contains(path), qPrintable(frm->SB->currentMessage()));
        QVERIFY(frm->SB->currentMessage().contains("Ctrl+O"));
        QVERIFY(frm->LV->EmptyHint().contains("listfilter.ini"));
        QVERIFY(frm->LV->EmptyHint().contains("Ctrl+O"));
        // The hint is drawn in the empty list.
        QVERIFY(InkPixels(frm->LV->viewport()->grab().toImage()) > 20);

        // A document with groups lists them and draws no hint. (The new document's working
        // copy has gained the common keys by then, so Open asks about them first.)
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        // No answers the question about the common keys; the queued open-file answer then picks
        // the document.
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(doc));
        QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        // The small document holds three groups.
        QCOMPARE(frm->LV->Count(), 3);
        // Without a selection, no highlight is drawn that would count as ink.
        frm->LV->clearSelection();
        const QImage listed = frm->LV->viewport()->grab().toImage();
        // The lower half lies below the three rows, where the hint would show if it were still
        // drawn.
        const QImage lower = listed.copy(0, listed.height() / 2, listed.width(), listed.height() / 2);
        QCOMPARE(InkPixels(lower), 0);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // ---- the modified marker ----

    void theMarkerFollowsEveryStore_data() {
        // Each row gives an edit and whether the caption should carry the marker afterwards; every
        // row then saves with Ctrl+S and expects the marker gone.
        QTest::addColumn<std::function<void(TFrm*, ScriptedDialogs&)>>("edit");
        QTest::addColumn<bool>("modified");
        using Edit = std::function<void(TFrm*, ScriptedDialogs&)>;
        QTest::newRow("an edit not yet stored") << Edit([](TFrm* frm, ScriptedDialogs&) {
            // A value typed into the spin box but not yet stored leaves the document unmodified.
            Click(frm, "DOC|RTF");
            TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
        }) << false;
        QTest::newRow("group switch") << Edit([](TFrm* frm, ScriptedDialogs&) {
            Click(frm, "DOC|RTF");
            TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
            // Switching to another group stores the pending value, which sets the marker.
            Click(frm, "PDF");
        }) << true;
        QTest::newRow("New group") << Edit([](TFrm* frm, ScriptedDialogs&) {
            Click(frm, "DOC|RTF");
            TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
            // Starting a new group also stores the pending value first.
            QTest::mouseClick(frm->NB, Qt::LeftButton);
        }) << true;
        QTest::newRow("Set it!") << Edit([](TFrm* frm, ScriptedDialogs&) {
            QTest::mouseClick(frm->NB, Qt::LeftButton);
            TypeInto(Control<QLineEdit>(frm, "Ext"), "XYZ");
            QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
        }) << true;
        QTest::newRow("delete") << Edit([](TFrm* frm, ScriptedDialogs& dialogs) {
            Click(frm, "PDF");
            // Yes confirms the deletion of the selected group.
            dialogs.answerMessage(Dialogs::Answer::Yes);
            QTest::mouseClick(frm->DE, Qt::LeftButton);
        }) << true;
        QTest::newRow("thumbnail setting") << Edit([](TFrm* frm, ScriptedDialogs&) {
            // ETS shows the thumbnail page, where the AA check box lives.
            QTest::mouseClick(frm->ETS, Qt::LeftButton);
            Tick(Control<QCheckBox>(frm, "AA"));
        }) << true;
        QTest::newRow("common setting stored by an Open given up")
            << Edit([](TFrm* frm, ScriptedDialogs& dialogs) {
                   // The common setting is stored when Ctrl+O asks about it; cancelling the Open
                   // still leaves the document modified.
                   Tick(Control<QCheckBox>(frm, "ODS"));
                   dialogs.answerMessage(Dialogs::Answer::Cancel);
                   QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
               })
            << true;
    }
    void theMarkerFollowsEveryStore() {
        QFETCH(std::function<void(TFrm*, ScriptedDialogs&)>, edit);
        QFETCH(bool, modified);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QVERIFY(!frm->isWindowModified());
        // A freshly opened document has no marker: the name in brackets, then " - " and the
        // program title.
        QCOMPARE(ShownTitle(frm), "[listfilter.ini] - " + kTitle);

        edit(frm, dialogs);
        QCOMPARE(frm->isWindowModified(), modified);
        QCOMPARE(ShownTitle(frm),
                 QString(modified ? "[listfilter.ini]* - " : "[listfilter.ini] - ") + kTitle);

        // Saving clears the marker; done() below also checks that the save asked nothing
        // unexpected.
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!frm->isWindowModified());
        QCOMPARE(ShownTitle(frm), "[listfilter.ini] - " + kTitle);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void openingAnotherDocumentClearsTheMarker() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const std::string other = env.Write(env.Doc("other.ini"), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        Click(frm, "DOC|RTF");
        TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
        Click(frm, "PDF");
        QVERIFY(frm->isWindowModified());
        // No discards the pending change when Open asks to save it, then the open-file answer
        // picks the other document.
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(other));
        ChooseFromMenu(frm, frm->File1, frm->Openconfiguration1);
        // The new document starts unmodified, and the caption carries its name.
        QVERIFY(!frm->isWindowModified());
        QCOMPARE(ShownTitle(frm), "[other.ini] - " + kTitle);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // A name that holds Qt's marker placeholder is shown as it is.
    void aNameHoldingThePlaceholderIsShownAsItIs() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc("[*].ini"), kSmallConfig));
        // Only the window's own placeholder becomes the marker; the "[*]" inside the file name
        // stays in the caption as text.
        QCOMPARE(ShownTitle(frm), "[[*].ini] - " + kTitle);
        Click(frm, "DOC|RTF");
        TypeInto(Control<QSpinBox>(frm, "HS"), "4096");
        Click(frm, "PDF");
        QCOMPARE(ShownTitle(frm), "[[*].ini]* - " + kTitle);
    }

    // ---- Open Recent ----

    void openRecentReopensADocumentOfAnEarlierRun() {
        AppTestEnv env;
        const std::string first = env.Write(env.Doc("first.ini"), kSmallConfig);
        const std::string second = env.Write(env.Doc("second.ini"), kSmallConfig);
        const std::string third = env.Write(env.Doc("third.ini"), kSmallConfig);
        {
            ScriptedDialogs dialogs;
            TFrm* frm = env.Start(first);
            // The first run has nothing in the list, and the submenu's entry is disabled.
            QCOMPARE(RecentTexts(frm), QStringList());
            QVERIFY(!frm->OpenRecent1->menuAction()->isEnabled());
            // Opening second and then third puts each one at the top of the list.
            for (const std::string& doc : {second, third}) {
                dialogs.answerOpenFile(QString::fromStdString(doc));
                ChooseFromMenu(frm, frm->File1, frm->Openconfiguration1);
            }
            // Ctrl+Q closes the window, and the next Start reads the list this run left.
            QTest::keyClick(frm, Qt::Key_Q, Qt::ControlModifier);
            QVERIFY(!frm->isVisible());
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            // Reset drops the first run's windows so the next Start builds fresh ones.
            env.windows.Reset();
        }
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start();
        // Most recent first: third, then second, then first, the document the first run started
        // with.
        QCOMPARE(RecentTexts(frm),
                 (QStringList{"&1 " + QString::fromStdString(third), "&2 " + QString::fromStdString(second),
                              "&3 " + QString::fromStdString(first)}));
        // An edit of the open document is offered for saving first, as Open does.
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        TypeInto(Control<QLineEdit>(frm, "Ext"), "NEW");
        QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
        // No declines saving the new group when Open Recent asks, as the caption checked below
        // shows.
        dialogs.answerMessage(Dialogs::Answer::No);
        ChooseRecent(frm, 2);
        QCOMPARE(dialogs.messages.last().caption, QString("Open configuration"));
        QCOMPARE(frm->DocumentPath(), second);
        QCOMPARE(frm->LV->Count(), 3);
        // The reopened document moves to the top, leaving second, third, first.
        QCOMPARE(RecentTexts(frm).first(), "&1 " + QString::fromStdString(second));

        // A document that has gone says so and leaves the list; the open one stays open.
        QFile::remove(QString::fromStdString(first));
        // Ok acknowledges the message that the removed document is gone.
        dialogs.answerMessage(Dialogs::Answer::Ok);
        // Entry 3 is first after the reordering above.
        ChooseRecent(frm, 3);
        QVERIFY(dialogs.messages.last().text.contains(QString::fromStdString(first)));
        QCOMPARE(frm->DocumentPath(), second);
        QCOMPARE(RecentTexts(frm), (QStringList{"&1 " + QString::fromStdString(second),
                                                "&2 " + QString::fromStdString(third)}));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // ---- placement across runs ----

    void sizePositionAndSplitterComeBack() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The rectangle lies inside the available area, so it can come back unchanged.
        const QRect placed(area.left() + 20, area.top() + 30, 700, 480);
        {
            TFrm* frm = env.Start(doc);
            frm->setGeometry(placed);
            frm->Splitter1->setSizes({240, 400});
            // The splitter may adjust the requested sizes, so the sizes it actually took are the
            // ones expected after the restart.
            const QList<int> sizes = frm->Splitter1->sizes();
            // Quitting writes the placement that the second Start reads.
            QTest::keyClick(frm, Qt::Key_Q, Qt::ControlModifier);
            QVERIFY(!frm->isVisible());
            env.windows.Reset();
            TFrm* again = env.Start(doc);
            QCOMPARE(again->geometry(), placed);
            QCOMPARE(again->Splitter1->sizes(), sizes);
        }
    }

    void aPlacementOffTheScreenIsBroughtBack_data() {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("far off, too large") << QRect(-5000, 9000, 10000, 10000);
        QTest::newRow("right of the screen") << QRect(30000, 10, 600, 400);
        QTest::newRow("partly above") << QRect(10, -300, 600, 400);
    }
    void aPlacementOffTheScreenIsBroughtBack() {
        QFETCH(QRect, saved);
        AppTestEnv env;
        // Writes the placement into the settings file before Start, in the INI form with CRLF line
        // ends.
        env.Write(env.paths.settingsFile,
                  QString("[Window]\r\nLeft=%1\r\nTop=%2\r\nWidth=%3\r\nHeight=%4\r\n")
                      .arg(saved.left())
                      .arg(saved.top())
                      .arg(saved.width())
                      .arg(saved.height())
                      .toStdString());
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        const QRect area = frm->screen()->availableGeometry();
        const auto text = [](const QRect& r) {
            return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        // Whatever the saved rectangle was, the window ends up wholly inside the available area of
        // its screen; the message shows both rectangles.
        QVERIFY2(area.contains(frm->geometry()), qPrintable(text(frm->geometry()) + " in " + text(area)));
    }

    // ---- Help ----

    void theHelpMenuShowsAboutAndAboutQt() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QString about;
        // Takes the next dialog run with exec(), records its title and text, and accepts it; the
        // cast assumes that dialog is a QMessageBox.
        dialogs.answerExec(QDialog::Accepted, [&about](QDialog* dialog) {
            about = dialog->windowTitle() + "\n" + static_cast<QMessageBox*>(dialog)->text();
        });
        ChooseFromMenu(frm, frm->Help1, frm->About1);
        QVERIFY(about.startsWith("About\n"));
        QVERIFY2(about.contains("Version " FC_VERSION), qPrintable(about));
        QVERIFY(about.contains("MIT"));
        QVERIFY(about.contains(FC_HOMEPAGE));

        // Qt's own box, closed as soon as it shows.
        QString caption;
        // Qt's About Qt box runs its own modal loop outside the scripted answers, so a timer polls
        // every 20 ms for the active modal widget, records its title and closes it, which lets the
        // menu click return.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, frm, [&caption] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                caption = modal->windowTitle();
                modal->close();
            }
        });
        closer.start();
        ChooseFromMenu(frm, frm->Help1, frm->AboutQt1);
        QCOMPARE(caption, QString("About Qt"));
        // done() confirms that the About answer was used and that no other dialog asked anything.
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // ---- room ----

    // Every page fits a 1366x768 screen at scale 1 and a 1600x1000 screen at scale 2 (800x500
    // logical pixels, the smaller): a page that needs more room scrolls.
    void everyPageFitsASmallScreen() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        // 800x500 is the smaller of the two screens, and no larger than 1366x768 either way.
        const QSize smallest(800, 500);
        const auto check = [&](const char* page) {
            QApplication::processEvents();
            // The window needs at least the larger of its minimum size hint and any minimum size
            // that is set.
            const QSize hint = frm->minimumSizeHint().expandedTo(frm->minimumSize());
            QVERIFY2(hint.width() <= smallest.width() && hint.height() <= smallest.height(),
                     qPrintable(QString("%1 needs %2x%3").arg(page).arg(hint.width()).arg(hint.height())));
            // The resize takes effect only when no page demands more room, which the comparison
            // then checks.
            frm->resize(smallest);
            QCOMPARE(frm->size(), smallest);
        };
        check("Common");
        QTabBar* tabs = frm->PC->tabBar();
        // Switches the tab through the tab bar so the advanced common page is laid out before the
        // check.
        tabs->setCurrentIndex(frm->PC->indexOf(Control<QWidget>(frm, "AdvCommon")));
        check("Advanced (common)");
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        check("Thumbnails");
        Click(frm, "DOC|RTF");
        check("General (group)");
        // The group's advanced tab is chosen by a click on its tab, as a user would.
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(frm->PC->indexOf(Control<QWidget>(frm, "AdvExt"))).center());
        check("Advanced (group)");
    }

    // Where the screen has the room, the first run shows every page whole.
    void aFirstRunShowsEveryPageWithoutScrolling() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        // Shows the thumbnail page so its scroll area is laid out with the rest.
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        QApplication::processEvents();
        for (const char* page : {"Gen", "EditExt", "EditThumb", "AdvExt", "AdvCommon"}) {
            // Each page sits in a scroll area named after the page with "Scroll" appended.
            auto* area = Control<QScrollArea>(frm, (QString(page) + "Scroll").toLatin1().constData());
            // A content minimum height no greater than the viewport's height means the page shows
            // whole, with no vertical scrolling.
            QVERIFY2(area->widget()->minimumSizeHint().height() <= area->maximumViewportSize().height(),
                     page);
        }
    }

    // ---- dark palette ----

    void theSampleTextIsReadableUnderADarkPalette() {
        // The palette is application-wide, so it is saved here and put back by the scope guard
        // even when a check returns early.
        const QPalette before = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(25, 25, 25));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(50, 50, 50));
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
        const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        auto* re = Control<QTextEdit>(frm, "RE");
        // Waiting for the window to be exposed lets layout and painting finish before the grab.
        QVERIFY(QTest::qWaitForWindowExposed(frm));
        const QImage shown = re->viewport()->grab().toImage();
        // A dark top left corner shows the text box follows the palette's dark base.
        QVERIFY2(QColor(shown.pixel(0, 0)).lightness() < 128, "the sample text box keeps a light background");
        // More than 50 pixels well apart from that background show the sample text stands out
        // against it.
        QVERIFY2(InkPixels(shown) > 50, "the sample text cannot be told from its background");
    }
};

// Creates the QApplication and runs every private slot of the class in order.
QTEST_MAIN(WindowStateTest)
#include "tfrm_window_state_test.moc"
