// SPDX-License-Identifier: MIT
// Views and group navigation of the main window: which pages show, when a group is written
// and loaded, the timer's re-selection, the common converters group, and Escape.
#include "app/group_list.h"
#include "app_test_env.h"
#include "editing/format_grid.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "qt_adapters/file_icons.h"
#include "support/ini_profile.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Gives `field` the focus as a click does, selects its text and types `text` over it.
void TypeInto(TFrm* frm, QWidget* field, const QString& text) {
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Opens the list's menu with the menu key while `name` is the highlighted entry, and leaves the
// menu open for its items to be looked at; Escape closes it.
void OpenListMenu(TFrm* frm, const QString& name) {
    QCOMPARE(GroupListView::Text(frm->LV->Selected()), name);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), frm->LV->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(frm->LV, &menuKey);
    QTRY_VERIFY(frm->LVMenu->isVisible());
}

void CloseListMenu(TFrm* frm) {
    QTest::keyClick(frm->LVMenu, Qt::Key_Escape);
    QTRY_VERIFY(!frm->LVMenu->isVisible());
}

QStringList VisibleTabs(const QTabWidget* pc) {
    QStringList names;
    for (int i = 0; i < pc->count(); ++i)
        if (pc->isTabVisible(i)) names << pc->widget(i)->objectName();
    return names;
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsInTheCommonView() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QCOMPARE(frm->LV->Texts(), (QStringList{"COMMONCONV", "DOC|RTF", "PDF"}));
        QVERIFY(frm->EGS->isChecked());
        QCOMPARE(VisibleTabs(frm->PC), (QStringList{"Gen", "AdvCommon"}));
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "Gen"));
        QVERIFY(!frm->LV->Entry(0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    // The window's first frame may show blanks in their place; the style's icons follow.
    void theToolBarShowsTheStylesIconsOnceTheWindowIsDrawn() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
        const auto styles = [&](QStyle::StandardPixmap icon) {
            return image(frm->style()->standardIcon(icon));
        };
        QTRY_COMPARE(image(frm->NB->icon()), styles(QStyle::SP_FileIcon));
        QCOMPARE(image(frm->DE->icon()), styles(QStyle::SP_TrashIcon));
        QCOMPARE(image(frm->EGS->icon()), styles(QStyle::SP_FileDialogDetailedView));
        QCOMPARE(image(Control<QToolButton>(frm, "OB")->icon()), styles(QStyle::SP_DialogOpenButton));
        QCOMPARE(image(Control<QToolButton>(frm, "ExitB")->icon()), styles(QStyle::SP_DialogCloseButton));
    }

    void eachEntryShowsTheIconOfItsFirstExtension() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), "[XLS|DOC]\r\nFormat_TXT=a\r\n\r\n"
                                                   "[DOC|XLS]\r\nFormat_TXT=a\r\n\r\n"
                                                   "[QQZZ]\r\nFormat_TXT=a\r\n\r\n"));
        const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
        const QImage doc = image(FileIconFor("*.doc")), xls = image(FileIconFor("*.xls"));
        if (doc == xls) QSKIP("no icon theme with file-type icons is installed");
        // The icons come once the window has been drawn.
        QTRY_COMPARE(image(frm->LV->Find("DOC|XLS").data(Qt::DecorationRole).value<QIcon>()), doc);
        QCOMPARE(image(frm->LV->Find("XLS|DOC").data(Qt::DecorationRole).value<QIcon>()), xls);
        QVERIFY(!frm->LV->Find("QQZZ").data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    // The quick answer for names that match no pattern of the MIME database is the database's
    // own answer, for known, unknown and oddly shaped names alike.
    void anEntrysFileTypeIsTheOneTheMimeDatabaseGuesses() {
        const QMimeDatabase database;
        QStringList names = {"*.DOC",    "*.doc",  "*.DOC123", "*.1",     "*.X~",    "*.TAR.GZ", "*.tar.bz2",
                             "MAKEFILE", "*.C",    "*.c",      "*.so.1",  "*.ANIM1", "*.JPEG",   "*.A/B.PDF",
                             "*.",       "*",      "",         "*.QQZZ",  "*.core",  "CORE",     "*.,V",
                             "*.Ä",      "*. PDF", "*.PDF ",   "*.1.2.3", "*.HTML~", "*.%",      "README.X"};
        for (int i = 0; i < 200; ++i) // unknown and known extensions mixed
            names << QStringLiteral("*.") + QString::number(i * 7919 % 1000, 36).toUpper() +
                         (i % 3 ? QString() : QStringLiteral(".GZ"));
        // The database takes a name that ends in "/" for a folder.
        names.append({"*.QQZZ/", "*.PDF/"});
        for (const QString& name : names)
            QCOMPARE(FileTypeFor(name), database.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name());
    }

    // The extension field upper-cases as the stored names are upper-cased, so a group with
    // letters outside ASCII is written back into its own section, whatever the document's
    // encoding, and its header keeps its letters, only upper-cased by the code page's pairs.
    void aGroupWithLettersOutsideAsciiIsWrittenIntoItsOwnSection_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9|\xc3\x9f\xc2\xb5")
                               << QByteArray("\xc3\xa9T\xc3\xa9|\xc3\x9f\xc2\xb5");
        QTest::newRow("Windows-1252")
            << QByteArray("\xc9T\xc9|\xdf\xb5\x9f") << QByteArray("\xc9T\xc9|\xdf\xb5\x9f");
        // Letters that Windows-1252 puts where Latin-1 has control codes, and ÿ, whose capital is
        // one of them.
        QTest::newRow("1252 s caron") << QByteArray("zip|\x9a") << QByteArray("ZIP|\x8a");
        QTest::newRow("1252 oe") << QByteArray("\x9cuvre") << QByteArray("\x8cUVRE");
        QTest::newRow("1252 z caron") << QByteArray("\x9e|x") << QByteArray("\x8e|X");
        QTest::newRow("1252 y diaeresis") << QByteArray("\xff|x") << QByteArray("\x9f|X");
        // The division sign is no letter: its byte stays.
        QTest::newRow("1252 division sign") << QByteArray("a\xf7"
                                                          "b")
                                            << QByteArray("A\xf7"
                                                          "B");
        // Å followed by š reads as a well-formed UTF-8 character, which upper-casing keeps whole.
        QTest::newRow("1252 capital before s caron")
            << QByteArray("\xe9|\xc5\x9a") << QByteArray("\xc9|\xc5\x9a");
    }
    void aGroupWithLettersOutsideAsciiIsWrittenIntoItsOwnSection() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, stored);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc =
            "[" + name.toStdString() + "]\r\nFormat_TXT=a\t\t\r\n\r\n[PDF]\r\nFormat_TXT=b\t\t\r\n\r\n";
        TFrm* frm = env.Start(env.Write(env.Doc(), doc));
        QCOMPARE(frm->LV->Count(), 2);
        QModelIndex group =
            frm->LV->Entry(0).data().toString() == "PDF" ? frm->LV->Entry(1) : frm->LV->Entry(0);
        const QString listed = group.data().toString();
        Click(frm, listed);
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), listed);
        Click(frm, "PDF");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(frm->LV->Texts().size(), 2);
        const QByteArray written = QByteArray::fromStdString(env.Read(env.paths.workingCopy));
        QCOMPARE(written.count('['), 2);
        QVERIFY2(written.contains("[" + stored + "]\r\nFormat_TXT=a"), written.constData());
    }

    void viewsShowTheirPages() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        QCOMPARE(VisibleTabs(frm->PC), (QStringList{"EditExt", "AdvExt"}));
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "EditExt"));
        QVERIFY(!frm->EGS->isChecked() && !frm->ETS->isChecked());

        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        QVERIFY(frm->ETS->isChecked() && !frm->EGS->isChecked());
        QCOMPARE(VisibleTabs(frm->PC), QStringList{});
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "EditThumb"));
        QVERIFY(!frm->RememberedGroup().isValid());

        QTest::mouseClick(frm->EGS, Qt::LeftButton);
        QVERIFY(frm->EGS->isChecked() && !frm->ETS->isChecked());
        QCOMPARE(VisibleTabs(frm->PC), (QStringList{"Gen", "AdvCommon"}));
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "Gen"));
    }

    void settingsButtonsDoNothingInNewGroupMode() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        QTest::mouseClick(frm->NB, Qt::LeftButton); // new-group mode
        QTest::mouseClick(frm->EGS, Qt::LeftButton);
        QVERIFY(!frm->EGS->isChecked());
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        QVERIFY(!frm->ETS->isChecked());
        QVERIFY(frm->InNewGroupMode());
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "EditExt"));
    }

    // Saving while a new group is made stores it and leaves the user on the page they were
    // on: only opening a group or entering a view brings its first page forward.
    void savingANewGroupKeepsThePageShown() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(doc);
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "zzz");
        QTest::mouseClick(
            frm->PC->tabBar(), Qt::LeftButton, {},
            frm->PC->tabBar()->tabRect(frm->PC->indexOf(Control<QWidget>(frm, "AdvExt"))).center());
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "AdvExt"));

        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(AppTestEnv::Read(doc).find("[ZZZ]") != std::string::npos);
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "AdvExt"));
        QVERIFY(!frm->InNewGroupMode());
        QVERIFY(frm->NB->isEnabled());
        QVERIFY(!Control<QPushButton>(frm, "SE")->isVisible());
        QCOMPARE(frm->LV->Selected(), frm->LV->Find("ZZZ"));
    }

    void switchingGroupsWritesTheGroupLeftBeforeLoadingTheNext() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "DOC|RTF");
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 2048);
        QCOMPARE(Control<FormatGrid>(frm, "FS")->RowCount(), 1);
        Control<QSpinBox>(frm, "HS")->setValue(4096);

        Click(frm, "PDF");

        QCOMPARE(Key(env.paths.workingCopy, "DOC|RTF", "HeaderSize"), std::string("4096"));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("PDF"));
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 150);
        QCOMPARE(Control<FormatGrid>(frm, "FS")->Rows().front().App, std::string("pdftotext.exe"));
        QCOMPARE(Control<QComboBox>(frm, "Exts")->count(), 3);
        QCOMPARE(frm->RememberedGroup(), frm->LV->Find("PDF"));
    }

    void clickingTheOpenGroupAgainNeitherWritesNorReloads() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(777);
        Click(frm, "PDF");
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 777);
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("150"));
    }

    // Leaving the group view for a settings view stores the open group, so opening another
    // group from there (which empties the editors first) loses none of its edits.
    void aSettingsViewInBetweenKeepsTheGroupsEdits_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Common Settings") << "EGS";
        QTest::newRow("Thumbnail Settings") << "ETS";
    }
    void aSettingsViewInBetweenKeepsTheGroupsEdits() {
        QFETCH(QString, button);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        Click(frm, "PDF");
        TypeInto(frm, Control<QSpinBox>(frm, "HS"), "777");
        QTest::mouseClick(Control<QToolButton>(frm, qPrintable(button)), Qt::LeftButton);
        QVERIFY(Control<QToolButton>(frm, qPrintable(button))->isChecked());
        Click(frm, "DOC|RTF");
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(Key(doc, "PDF", "HeaderSize"), std::string("777"));
        QCOMPARE(Key(doc, "DOC|RTF", "HeaderSize"), std::string("2048"));
    }

    void middleButtonDoesNotOpenRightButtonDoes() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF", Qt::MiddleButton);
        QVERIFY(!frm->RememberedGroup().isValid());
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "Gen"));
        // The right button opens the entry; the context menu that follows is not under test.
        QModelIndex item = frm->LV->Find("PDF");
        QTest::mousePress(frm->LV->viewport(), Qt::RightButton, {}, frm->LV->visualRect(item).center());
        QCOMPARE(frm->RememberedGroup(), item);
    }

    void keyReleaseOpensTheSelectedGroup() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "DOC|RTF");
        frm->LV->setFocus();
        QTest::keyClick(frm->LV, Qt::Key_Down);
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("PDF"));
    }

    void theTimerSelectsTheOpenGroupAgainWithoutReloading() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(321);
        frm->LV->clearSelection();
        QVERIFY(!frm->DE->isEnabled() || !frm->LV->Selected().isValid());

        // The window's timer ticks once a second.
        QTRY_COMPARE(frm->LV->Selected(), frm->LV->Find("PDF"));
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 321);
        QVERIFY(frm->DE->isEnabled());
    }

    void theTimerFallsBackToCommonViewWhenTheGroupLeftTheList() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        frm->LV->Remove(frm->LV->Find("PDF"));
        frm->LV->clearSelection();

        QTRY_VERIFY(frm->EGS->isChecked());
        QVERIFY(!frm->RememberedGroup().isValid());
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "Gen"));
    }

    void commonConvertersAreGreyedButTheirFormatLinesStayEditable() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "COMMONCONV");
        for (QWidget* w : {static_cast<QWidget*>(Control<QGroupBox>(frm, "GenE")),
                           static_cast<QWidget*>(Control<QComboBox>(frm, "Exts")),
                           static_cast<QWidget*>(Control<QGroupBox>(frm, "CData")),
                           Control<QWidget>(frm, "AdvExt"), static_cast<QWidget*>(frm->DE)})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(Control<FormatGrid>(frm, "FS")->isEnabled());
        QCOMPARE(Control<QGroupBox>(frm, "GenE")->palette().color(QPalette::WindowText),
                 QColor(128, 128, 128));
        QCOMPARE(frm->PC->tabBar()->tabTextColor(frm->PC->indexOf(Control<QWidget>(frm, "AdvExt"))),
                 QColor(128, 128, 128));
        OpenListMenu(frm, "COMMONCONV");
        QVERIFY(!frm->TEX->isEnabled() && !frm->DEX->isEnabled());
        CloseListMenu(frm);

        Click(frm, "PDF");
        QVERIFY(Control<QGroupBox>(frm, "GenE")->isEnabled() &&
                Control<QGroupBox>(frm, "CData")->isEnabled() &&
                Control<QWidget>(frm, "AdvExt")->isEnabled());
        QVERIFY(frm->DE->isEnabled());
        QCOMPARE(Control<QGroupBox>(frm, "GenE")->palette().color(QPalette::WindowText),
                 frm->palette().color(QPalette::WindowText));
        OpenListMenu(frm, "PDF");
        QVERIFY(frm->TEX->isEnabled() && frm->DEX->isEnabled());
        CloseListMenu(frm);
    }

    // Delete Group takes the entry the list highlights, in every view, and is offered for every
    // group but the common converters.
    void deleteGroupTakesTheHighlightedEntryInEveryView_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("byContextMenu");
        QTest::newRow("Common Settings, tool button") << "EGS" << false;
        QTest::newRow("Thumbnail Settings, tool button") << "ETS" << false;
        QTest::newRow("Common Settings, context menu") << "EGS" << true;
    }
    void deleteGroupTakesTheHighlightedEntryInEveryView() {
        QFETCH(QString, view);
        QFETCH(bool, byContextMenu);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        auto* viewButton = Control<QToolButton>(frm, qPrintable(view));
        Click(frm, "COMMONCONV");
        QTest::mouseClick(viewButton, Qt::LeftButton);
        QVERIFY(!frm->DE->isEnabled());
        Click(frm, "PDF");
        QTest::mouseClick(viewButton, Qt::LeftButton);
        QCOMPARE(frm->LV->Selected(), frm->LV->Find("PDF"));
        QVERIFY(frm->DE->isEnabled());

        dialogs.answerMessage(Dialogs::Answer::Yes);
        if (byContextMenu) {
            // The menu key of the keyboard: it opens no group, as a right click does.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      frm->LV->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(frm->LV, &menuKey);
            QTRY_VERIFY(frm->LVMenu->isVisible());
            QVERIFY(frm->DEX->isEnabled());
            QTest::mouseClick(frm->LVMenu, Qt::LeftButton, {},
                              frm->LVMenu->actionGeometry(frm->DEX).center());
        } else {
            QTest::mouseClick(frm->DE, Qt::LeftButton);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.messages.first().text, QStringLiteral("Really wish to DELETE Group PDF?"));
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Format_TXT"), std::string());
        QCOMPARE(frm->LV->Texts(), (QStringList{"COMMONCONV", "DOC|RTF"}));
        // The neighbour above is opened, as after deleting the open group.
        QCOMPARE(frm->LV->Selected(), frm->LV->Find("DOC|RTF"));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("DOC|RTF"));
    }

    // Deleting a highlighted group while a new group is being made keeps the new group's page,
    // and Set it! then stores it.
    void deletingAnotherGroupKeepsTheNewGroupOnThePage() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "odt");
        TypeInto(frm, Control<QSpinBox>(frm, "HS"), "31");
        QCOMPARE(frm->LV->Selected(), frm->LV->Find("PDF"));
        QVERIFY(frm->DE->isEnabled());

        dialogs.answerMessage(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.messages.first().text, QStringLiteral("Really wish to DELETE Group PDF?"));
        QVERIFY(!frm->LV->Find("PDF").isValid());
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Format_TXT"), std::string());
        QVERIFY(frm->InNewGroupMode());
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("ODT"));
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 31);

        QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
        QCOMPARE(Key(env.paths.workingCopy, "ODT", "HeaderSize"), std::string("31"));
        QCOMPARE(frm->LV->Texts(), (QStringList{"COMMONCONV", "DOC|RTF", "ODT"}));
    }

    // A list click in new-group mode stores the new group and refills the list while the button
    // is still down: the release must leave the stored group highlighted, which the page shows,
    // whether the refill added one entry or rebuilt the list (after a deletion).
    void aListClickThatStoresANewGroupLeavesItHighlighted_data() {
        QTest::addColumn<bool>("deleteFirst");
        QTest::newRow("list refilled by an added entry") << false;
        QTest::newRow("list rebuilt after a deletion") << true;
    }
    void aListClickThatStoresANewGroupLeavesItHighlighted() {
        QFETCH(bool, deleteFirst);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        if (deleteFirst) {
            Click(frm, "COMMONCONV");
            Click(frm, "DOC|RTF");
            dialogs.answerMessage(Dialogs::Answer::Yes);
            QTest::mouseClick(frm->DE, Qt::LeftButton);
            QVERIFY(!frm->LV->Find("DOC|RTF").isValid());
        }
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "abc");
        Click(frm, "PDF");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(frm->LV->Find("ABC").isValid());
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("ABC"));
        QCOMPARE(frm->LV->Selected(), frm->LV->Find("ABC"));
    }

    // Tab leaves the pattern memo for the next control, as it leaves every other field, and
    // types nothing into the patterns.
    void tabLeavesThePatternMemo() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        Click(frm, "PDF");
        auto* pattern = Control<QPlainTextEdit>(frm, "Pattern");
        TypeInto(frm, pattern, "%PDF");
        QTest::keyClick(pattern, Qt::Key_Tab);
        QVERIFY(!pattern->hasFocus());
        QCOMPARE(pattern->toPlainText(), QStringLiteral("%PDF"));
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(Key(doc, "PDF", "StartFile"), std::string("%PDF"));
    }

    // The keys that step through the tabs bring up only pages whose tabs the view shows; the
    // thumbnail settings show no tab, so they stay.
    void stepsThroughTabsStayInTheView_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("group") << "PDF"
                               << "Ext" << QStringList{"EditExt", "AdvExt"};
        QTest::newRow("common settings") << "EGS"
                                         << "TCP" << QStringList{"Gen", "AdvCommon"};
        QTest::newRow("thumbnail settings") << "ETS"
                                            << "ThumbFile" << QStringList{"EditThumb"};
    }
    void stepsThroughTabsStayInTheView() {
        QFETCH(QString, view);
        QFETCH(QString, focused);
        QFETCH(QStringList, pages);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        if (view != "PDF") QTest::mouseClick(Control<QToolButton>(frm, qPrintable(view)), Qt::LeftButton);
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        Control<QWidget>(frm, qPrintable(focused))->setFocus(Qt::MouseFocusReason);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } steps[] = {{Qt::Key_Tab, Qt::ControlModifier},
                     {Qt::Key_Tab, Qt::ControlModifier},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
        QStringList shown;
        for (const auto& step : steps) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frm->PC;
            QTest::keyClick(target, step.key, step.modifiers);
            shown << frm->PC->currentWidget()->objectName();
        }
        for (const QString& page : shown)
            QVERIFY2(pages.contains(page), qPrintable(shown.join(", ")));
        if (pages.size() == 2) QCOMPARE(shown.first(), pages.last());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // The list and the Borrow list follow the collation of the user's language, also after a
    // store has added an entry: DOC|RTF comes before DOCX|DOCM.
    void theListFollowsTheLanguagesCollation() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), "[DOCX|DOCM]\r\nFormat_TXT=a\r\n\r\n"
                                                   "[PDF]\r\nFormat_TXT=b\r\n\r\n"
                                                   "[DOC|RTF]\r\nFormat_TXT=c\r\n\r\n"));
        QCOMPARE(frm->LV->Texts(), (QStringList{"DOC|RTF", "DOCX|DOCM", "PDF"}));
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "doc");
        QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
        const QStringList expected{"DOC", "DOC|RTF", "DOCX|DOCM", "PDF"};
        QCOMPARE(frm->LV->Texts(), expected);
        QCOMPARE(frm->LV->Selected(), frm->LV->Find("DOC"));
        auto* borrow = Control<QComboBox>(frm, "Exts");
        QStringList offered;
        for (int i = 0; i < borrow->count(); ++i)
            offered << borrow->itemText(i);
        QCOMPARE(offered, expected);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // Set it! lists what the file holds, also a section that an earlier store added without
    // the list following it: a group switch writes an open group renamed in its extension field
    // into a new section, and only the next refill lists it.
    void setItListsEveryGroupTheFileHolds() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        const QStringList before = frm->LV->Texts();
        Click(frm, "PDF");
        auto* ext = Control<QLineEdit>(frm, "Ext");
        ext->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(ext, Qt::Key_End);
        QTest::keyClicks(ext, "X");
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QCOMPARE(frm->LV->Texts(), before);

        for (const QString name : {"ZZZ", "AAA"}) {
            QTest::keyClicks(ext, name);
            QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
            QCOMPARE(frm->LV->Selected(), frm->LV->Find(name));
            QTest::mouseClick(frm->NB, Qt::LeftButton);
        }

        QStringList expected = before;
        expected << "PDFX"
                 << "ZZZ"
                 << "AAA";
        expected.sort();
        QCOMPARE(frm->LV->Texts(), expected);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // After Delete Group, Set it! lists what the file holds: the deleted section may have held
    // a line that listed a group of its own, which goes with it.
    void setItAfterADeleteListsEveryGroupTheFileHolds_data() {
        QTest::addColumn<QString>("pdfLines");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("a plain section") << "Format_TXT=a\r\n" << QStringList{"COMMONCONV", "DOC|RTF", "PDF"};
        QTest::newRow("a line that lists a group") << "Format_TXT=a\r\n[ZIP\r\n"
                                                   << QStringList{"COMMONCONV", "DOC|RTF", "PDF", "ZI"};
    }
    void setItAfterADeleteListsEveryGroupTheFileHolds() {
        QFETCH(QString, pdfLines);
        QFETCH(QStringList, listed);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), "[COMMONCONV]\r\nFormat_TXT=c\r\n\r\n"
                                                   "[DOC|RTF]\r\nFormat_TXT=d\r\n\r\n"
                                                   "[PDF]\r\n" +
                                                       pdfLines.toStdString() + "\r\n"));
        QCOMPARE(frm->LV->Texts(), listed);
        Click(frm, "PDF");
        dialogs.answerMessage(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QVERIFY(!frm->LV->Find("PDF").isValid());

        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "ODT");
        QTest::mouseClick(Control<QPushButton>(frm, "SE"), Qt::LeftButton);
        QCOMPARE(frm->LV->Texts(), (QStringList{"COMMONCONV", "DOC|RTF", "ODT"}));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void escapeClosesTheWindowFromAnyControl_data() {
        QTest::addColumn<bool>("inCellEditor");
        QTest::newRow("group list") << false;
        QTest::newRow("open cell editor of the grid") << true;
    }
    void escapeClosesTheWindowFromAnyControl() {
        QFETCH(bool, inCellEditor);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QWidget* target = frm->LV;
        if (inCellEditor) {
            Click(frm, "PDF");
            frm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frm));
            const QModelIndex cell = Control<FormatGrid>(frm, "FS")->model()->index(0, 4);
            Control<FormatGrid>(frm, "FS")->setCurrentIndex(cell);
            Control<FormatGrid>(frm, "FS")->edit(cell);
            QTRY_VERIFY(Control<FormatGrid>(frm, "FS")->ActiveEditor());
            target = Control<FormatGrid>(frm, "FS")->ActiveEditor();
        }
        QTest::keyClick(target, Qt::Key_Escape);
        QTRY_VERIFY(!frm->isVisible());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(NavigationTest)
#include "tfrm_navigation_test.moc"
