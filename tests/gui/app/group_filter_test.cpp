// SPDX-License-Identifier: MIT
// The group filter above the list, used through the keyboard: Ctrl+F, typing, Escape, Enter and
// Down. Filtering only narrows the list; the open group stays open and is stored as ever.
#include "app/group_list.h"
#include "app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include <QFont>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

const std::string kConfig = std::string(kSmallConfig) + "[TXT|LOG]\r\nHeaderSize=1\r\n\r\n";

QStringList Shown(TFrm* frm) {
    QStringList shown;
    for (int row = 0; row < frm->LV->Count(); ++row)
        shown << GroupListView::Text(frm->LV->Entry(row));
    return shown;
}

// Ctrl+F from wherever the focus is, then `text` typed into the field it focuses.
void Filter(TFrm* frm, const QString& text) {
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frm, Qt::Key_F,
                    Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(frm->GroupFilter));
    QTest::keyClicks(frm->GroupFilter, text);
}

void TypeInto(QWidget* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

class GroupFilterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A match is a part of the name between "|" that contains the text, in any case.
    void typingNarrowsTheListAndEscapeClearsIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one extension") << "rtf" << QStringList{"DOC|RTF"};
        QTest::newRow("several groups") << "o" << QStringList{"COMMONCONV", "DOC|RTF", "TXT|LOG"};
        QTest::newRow("across a bar") << "c|r" << QStringList{};
        QTest::newRow("none") << "xyz" << QStringList{};
    }
    void typingNarrowsTheListAndEscapeClearsIt() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kConfig);
        TFrm* frm = env.Start(doc);
        const QStringList all = Shown(frm);
        QCOMPARE(all.size(), 4);
        const std::string before = AppTestEnv::Read(env.paths.workingCopy);

        Filter(frm, typed);
        QCOMPARE(Shown(frm), shown);
        QCOMPARE(frm->GroupFilter->placeholderText(), QString("Filter groups (Ctrl+F)"));

        // Escape empties the field and the window stays; nothing was written.
        QTest::keyClick(frm->GroupFilter, Qt::Key_Escape);
        QVERIFY(frm->isVisible());
        QVERIFY(frm->GroupFilter->text().isEmpty());
        QCOMPARE(Shown(frm), all);
        QCOMPARE(AppTestEnv::Read(env.paths.workingCopy), before);
        QCOMPARE(AppTestEnv::Read(doc), kConfig);
    }

    // The field's clear button shows while it holds text; a click on it shows every group again.
    void theClearButtonEmptiesTheFilter() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kConfig));
        Filter(frm, "rtf");
        QCOMPARE(Shown(frm), QStringList{"DOC|RTF"});
        QToolButton* clear = nullptr;
        for (QToolButton* button : frm->GroupFilter->findChildren<QToolButton*>())
            if (button->isVisible()) clear = button;
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(frm->GroupFilter->text().isEmpty());
        QCOMPARE(Shown(frm).size(), 4);
    }

    void enterOpensTheFirstMatchAfterStoringTheOpenGroup() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kConfig));
        Click(frm, "PDF");
        TypeInto(Control<QSpinBox>(frm, "HS"), "777");

        Filter(frm, "l");
        // Typing neither stores nor opens anything.
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("PDF"));
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "HeaderSize"), std::string());

        QTest::keyClick(frm->GroupFilter, Qt::Key_Return);
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "HeaderSize"), std::string("777"));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("TXT|LOG"));
        QCOMPARE(frm->RememberedGroup(), frm->LV->Find("TXT|LOG"));
        QCOMPARE(frm->LV->Selected(), frm->LV->Find("TXT|LOG"));
    }

    void aFilteredOutOpenGroupStaysOpenAndIsStoredOnTheNextSwitch() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kConfig));
        Click(frm, "PDF");
        TypeInto(Control<QSpinBox>(frm, "HS"), "777");

        Filter(frm, "rtf");
        QCOMPARE(Shown(frm), (QStringList{"DOC|RTF", "PDF"}));
        const QModelIndex pdf = frm->LV->Find("PDF");
        QVERIFY(pdf.data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(!frm->LV->Find("DOC|RTF").data(Qt::FontRole).value<QFont>().italic());
        // The timer that selects the remembered entry again finds it still there.
        QTest::qWait(1300);
        QCOMPARE(frm->RememberedGroup(), pdf);
        QCOMPARE(frm->LV->Selected(), pdf);

        // Down moves into the list and opens nothing.
        QTest::keyClick(frm->GroupFilter, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(frm->LV));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("PDF"));
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "HeaderSize"), std::string());

        Click(frm, "DOC|RTF");
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "HeaderSize"), std::string("777"));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString("DOC|RTF"));
        // No longer open, the unmatched group leaves the list.
        QCOMPARE(Shown(frm), QStringList{"DOC|RTF"});
        QTest::keyClick(frm->GroupFilter, Qt::Key_Escape);
        QCOMPARE(frm->RememberedGroup(), frm->LV->Find("DOC|RTF"));
    }

    // A highlighted entry that the filter hides loses its highlight; the highlight never moves
    // to an entry the user did not pick, which Delete Group would then offer to delete.
    void aHiddenHighlightMovesToNoOtherGroup() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kConfig);
        TFrm* frm = env.Start(doc);
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        for (QToolButton* leave : {frm->EGS, frm->NB}) {
            Click(frm, "PDF");
            QTest::mouseClick(leave, Qt::LeftButton);
            QCOMPARE(frm->LV->Selected(), frm->LV->Find("PDF"));
            QTest::mouseClick(frm->GroupFilter, Qt::LeftButton);
            QTest::keyClicks(frm->GroupFilter, "rtf");
            QCOMPARE(Shown(frm), QStringList{"DOC|RTF"});
            QVERIFY2(!frm->LV->Selected().isValid(), qPrintable(frm->LV->Selected().data().toString()));
            QVERIFY(!frm->DE->isEnabled());
            QTest::keyClick(frm->GroupFilter, Qt::Key_Escape);
            QVERIFY(!frm->LV->Selected().isValid());
            QCOMPARE(Key(env.paths.workingCopy, "DOC|RTF", "HeaderSize"), std::string("2048"));
        }
    }
};

QTEST_MAIN(GroupFilterTest)
#include "group_filter_test.moc"
