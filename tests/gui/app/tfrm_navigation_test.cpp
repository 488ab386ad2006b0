// SPDX-License-Identifier: MIT
// Views and group navigation of the main window: which pages show, when a group is written
// and loaded, the timer's re-selection, the common converters group, and Escape.
#include "app/group_list.h"
#include "app_test_env.h"
#include "editing/format_grid.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "platform/qt/file_icons.h"
#include "support/ini_profile.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace {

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
        QVERIFY(!frm->LV->topLevelItem(0)->icon(0).isNull());
    }

    void eachEntryShowsTheIconOfItsFirstExtension() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), "[XLS|DOC]\r\nFormat_TXT=a\r\n\r\n"
                                                   "[DOC|XLS]\r\nFormat_TXT=a\r\n\r\n"
                                                   "[QQZZ]\r\nFormat_TXT=a\r\n\r\n"));
        const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
        const QImage doc = image(FileIconFor("*.doc")), xls = image(FileIconFor("*.xls"));
        if (doc == xls) QSKIP("no icon theme with file-type icons is installed");
        QCOMPARE(image(frm->LV->Find("DOC|XLS")->icon(0)), doc);
        QCOMPARE(image(frm->LV->Find("XLS|DOC")->icon(0)), xls);
        QVERIFY(!frm->LV->Find("QQZZ")->icon(0).isNull());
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
    // encoding.
    void aGroupWithLettersOutsideAsciiIsWrittenIntoItsOwnSection_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9|\xc3\x9f\xc2\xb5");
        QTest::newRow("Windows-1252") << QByteArray("\xc9T\xc9|\xdf\xb5\x9f");
    }
    void aGroupWithLettersOutsideAsciiIsWrittenIntoItsOwnSection() {
        QFETCH(QByteArray, name);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc =
            "[" + name.toStdString() + "]\r\nFormat_TXT=a\t\t\r\n\r\n[PDF]\r\nFormat_TXT=b\t\t\r\n\r\n";
        TFrm* frm = env.Start(env.Write(env.Doc(), doc));
        QCOMPARE(frm->LV->topLevelItemCount(), 2);
        QTreeWidgetItem* group =
            frm->LV->topLevelItem(0)->text(0) == "PDF" ? frm->LV->topLevelItem(1) : frm->LV->topLevelItem(0);
        const QString listed = group->text(0);
        Click(frm, listed);
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), listed);
        Click(frm, "PDF");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(frm->LV->Texts().size(), 2);
        QCOMPARE(QByteArray::fromStdString(env.Read(env.paths.workingCopy)).count('['), 2);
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
        QVERIFY(!frm->RememberedGroup());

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

    void switchingGroupsWritesTheGroupLeftBeforeLoadingTheNext() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "DOC|RTF");
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 2048);
        QCOMPARE(Control<TFormatGrid>(frm, "FS")->RowCount(), 1);
        Control<QSpinBox>(frm, "HS")->setValue(4096);

        Click(frm, "PDF");

        QCOMPARE(Key(env.paths.workingCopy, "DOC|RTF", "HeaderSize"), std::string("4096"));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("PDF"));
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 150);
        QCOMPARE(Control<TFormatGrid>(frm, "FS")->Rows().front().App, std::string("pdftotext.exe"));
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

    void aChangeIsLostWhenASettingsViewComesBetween() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        Control<QSpinBox>(frm, "Res")->setValue(777);
        QTest::mouseClick(frm->EGS, Qt::LeftButton);
        Click(frm, "DOC|RTF");
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "Resolution"), std::string("150"));
    }

    void middleButtonDoesNotOpenRightButtonDoes() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF", Qt::MiddleButton);
        QVERIFY(!frm->RememberedGroup());
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "Gen"));
        // The right button opens the entry; the context menu that follows is not under test.
        QTreeWidgetItem* item = frm->LV->Find("PDF");
        QTest::mousePress(frm->LV->viewport(), Qt::RightButton, {}, frm->LV->visualItemRect(item).center());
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
        QVERIFY(!frm->DE->isEnabled() || frm->LV->Selected() == nullptr);

        frm->Timer1Timer();

        QCOMPARE(frm->LV->Selected(), frm->LV->Find("PDF"));
        QCOMPARE(Control<QSpinBox>(frm, "Res")->value(), 321);
        QVERIFY(frm->DE->isEnabled());
    }

    void theTimerFallsBackToCommonViewWhenTheGroupLeftTheList() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        Click(frm, "PDF");
        frm->LV->clear();
        frm->ReadExts();

        frm->Timer1Timer();

        QVERIFY(!frm->RememberedGroup());
        QVERIFY(frm->EGS->isChecked());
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
        QVERIFY(Control<TFormatGrid>(frm, "FS")->isEnabled());
        QCOMPARE(Control<QGroupBox>(frm, "GenE")->palette().color(QPalette::WindowText),
                 QColor(128, 128, 128));
        QCOMPARE(frm->PC->tabBar()->tabTextColor(frm->PC->indexOf(Control<QWidget>(frm, "AdvExt"))),
                 QColor(128, 128, 128));
        frm->LVMenuPopup();
        QVERIFY(!frm->TEX->isEnabled() && !frm->DEX->isEnabled());

        Click(frm, "PDF");
        QVERIFY(Control<QGroupBox>(frm, "GenE")->isEnabled() &&
                Control<QGroupBox>(frm, "CData")->isEnabled() &&
                Control<QWidget>(frm, "AdvExt")->isEnabled());
        QVERIFY(frm->DE->isEnabled());
        QCOMPARE(Control<QGroupBox>(frm, "GenE")->palette().color(QPalette::WindowText),
                 frm->palette().color(QPalette::WindowText));
        frm->LVMenuPopup();
        QVERIFY(frm->TEX->isEnabled() && frm->DEX->isEnabled());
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
            const QModelIndex cell = Control<TFormatGrid>(frm, "FS")->model()->index(0, 4);
            Control<TFormatGrid>(frm, "FS")->setCurrentIndex(cell);
            Control<TFormatGrid>(frm, "FS")->edit(cell);
            QTRY_VERIFY(Control<TFormatGrid>(frm, "FS")->ActiveEditor());
            target = Control<TFormatGrid>(frm, "FS")->ActiveEditor();
        }
        QTest::keyClick(target, Qt::Key_Escape);
        QTRY_VERIFY(!frm->isVisible());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(NavigationTest)
#include "tfrm_navigation_test.moc"
