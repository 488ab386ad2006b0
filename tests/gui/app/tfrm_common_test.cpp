// SPDX-License-Identifier: MIT
// The common and thumbnail pages bound to the common settings: a load shows each key in its
// control, the spin boxes follow their check boxes, and a font choice stores the colour picked
// beside it or keeps the one the file had.
#include "app_test_env.h"
#include "config/common_keys.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/ini_profile.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Both sections are written with CRLF line ends. The values are chosen so that a load shows
// something other than the raw number in some controls: CopyFileToTempBeforeConvert=2000 shows
// 1000 in CV, and DefaultTimeout=90 shows 1 in DT.
const char* const kCommon = "[General]\r\n"
                            "Logging=2\r\n"
                            "CopyFileToTempBeforeConvert=2000\r\n"
                            "ConsoleOnAlways=0\r\n"
                            "DefaultTimeout=90\r\n"
                            "TextViewerFont=Arial,0,255,-13,10,0,0\r\n"
                            "[Thumbnails]\r\n"
                            "MaxTxtSizeThumbnail=1500\r\n"
                            "BitsForSimpleText=2\r\n"
                            "SimpleWrapPlainText=yes\r\n";

} // namespace

class CommonPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Loads kCommon and reads each control, then checks CFL and saves. Keys whose controls showed
    // a different value come back as the control's value, not the file's.
    void aLoadShowsTheKeysAndASaveWritesThemBack() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kCommon);
        TFrm* frm = env.Start(doc);
        // Logging=2 selects index 2 of LT.
        QCOMPARE(Control<QComboBox>(frm, "LT")->currentIndex(), 2);
        QVERIFY(Control<QCheckBox>(frm, "CFGT")->isChecked() && Control<QSpinBox>(frm, "CV")->isEnabled());
        QCOMPARE(Control<QSpinBox>(frm, "CV")->value(), 1000);
        // ConsoleOnAlways=0 leaves CFL unchecked, and its spin box FSV stays disabled until CFL is
        // checked.
        QVERIFY(!Control<QCheckBox>(frm, "CFL")->isChecked() && !Control<QSpinBox>(frm, "FSV")->isEnabled());
        QCOMPARE(Control<QSpinBox>(frm, "DT")->value(), 1);
        QCOMPARE(Control<QPushButton>(frm, "VF")->text(), QString("Arial"));
        QCOMPARE(Control<QSpinBox>(frm, "MCTT")->value(), 1500);
        QCOMPARE(Control<QComboBox>(frm, "DCF")->currentIndex(), 2);
        QCOMPARE(Control<QComboBox>(frm, "MR")->currentIndex(), 1);

        // Checking CFL enables FSV. The save then writes FSV's value, 1000, into ConsoleOnAlways.
        Control<QCheckBox>(frm, "CFL")->setChecked(true);
        QVERIFY(Control<QSpinBox>(frm, "FSV")->isEnabled());
        // The action is triggered directly and no answer is scripted, so done() passing shows the
        // save asked nothing.
        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(Key(doc, "General", "CopyFileToTempBeforeConvert"), std::string("1000"));
        QCOMPARE(Key(doc, "General", "ConsoleOnAlways"), std::string("1000"));
        QCOMPARE(Key(doc, "General", "DefaultTimeout"), std::string("60"));
        // Logging was not touched and comes back as the 2 the file had.
        QCOMPARE(Key(doc, "General", "Logging"), std::string("2"));
    }

    // Every key of the table has exactly one control of its kind on the pages, spin boxes with
    // the table's range and lists with one item per value: a control that is renamed or of
    // another kind would silently stop loading and storing its key.
    void everyKeyHasItsControl() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kCommon));
        // Counts every widget with that object name, so a duplicate fails as well as a missing
        // one.
        const auto count = [frm](const char* name) {
            return frm->findChildren<QWidget*>(QString::fromLatin1(name)).size();
        };
        for (const CommonKey& row : CommonKeys()) {
            // Field and key together name the failing row in each message.
            const QByteArray what = QByteArray(row.Field) + " (" + row.Key + ")";
            QVERIFY2(count(row.Field) == 1, what.constData());
            switch (row.Kind) {
            case KeyKind::NumberFlag:
            case KeyKind::WordFlag:
                // The result is unused; the lookup by kind is the whole check for these rows.
                Control<QCheckBox>(frm, row.Field);
                break;
            case KeyKind::Integer: {
                auto* spin = Control<QSpinBox>(frm, row.Field);
                QVERIFY2(spin->minimum() == row.Low && spin->maximum() == row.High, what.constData());
                break;
            }
            case KeyKind::Text:
                Control<QLineEdit>(frm, row.Field);
                break;
            case KeyKind::Font:
                Control<QPushButton>(frm, row.Field);
                break;
            case KeyKind::Index:
            case KeyKind::WordIndex:
                // An index key takes the values 0 to High, so the list needs High + 1 items: High
                // 2 needs 3.
                QVERIFY2(Control<QComboBox>(frm, row.Field)->count() == row.High + 1, what.constData());
                break;
            // The flag lives in a check box named Field, and the number in a spin box named
            // ValueField with the table's range.
            case KeyKind::CheckedInteger: {
                Control<QCheckBox>(frm, row.Field);
                QVERIFY2(count(row.ValueField) == 1, row.ValueField);
                auto* spin = Control<QSpinBox>(frm, row.ValueField);
                QVERIFY2(spin->minimum() == row.Low && spin->maximum() == row.High, row.ValueField);
                break;
            }
            }
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // The dialog answers a font with no colour, so the colour 255 from kCommon must survive the
    // choice and the save.
    void aChosenFontKeepsItsColour() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kCommon);
        TFrm* frm = env.Start(doc);
        QFont chosen("DejaVu Serif");
        chosen.setPointSize(12);
        chosen.setItalic(true);
        dialogs.answerFont(chosen);
        QTest::mouseClick(Control<QPushButton>(frm, "VF"), Qt::LeftButton);
        QCOMPARE(Control<QPushButton>(frm, "VF")->text(), QString("DejaVu Serif"));
        QCOMPARE(frm->CollectCommon().VF.Color, 255);

        frm->SaveConfiguration1->trigger();

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string font = Key(doc, "General", "TextViewerFont");
        // An rfind from position 0 is a prefix test: name, 0, then the colour 255.
        QVERIFY2(font.rfind("DejaVu Serif,0,255,", 0) == 0, font.c_str());
        // The tail from ",12," holds the point size 12. Its last field is 1 once italic is set,
        // where the file had 0.
        QCOMPARE(font.substr(font.find(",12,")), std::string(",12,0,1"));
    }

    // The font dialog offers the stored colour beside the font; a colour the user picks is
    // stored, one left alone stays as the file had it.
    void aFontChoiceStoresAChosenColourAndKeepsAnUntouchedOne_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("chosen"); // invalid: the colour is left alone
        QTest::addColumn<QColor>("offered");
        QTest::addColumn<QString>("written");
        // The colour field keeps red in its lowest byte. Stored 255 is offered as pure red, and
        // the chosen 0x12,0x34,0x56 is written as 0x563412 = 5649426.
        QTest::newRow("chosen") << "Arial,0,255,-13,10,0,0" << QColor(0x12, 0x34, 0x56) << QColor(255, 0, 0)
                                << "DejaVu Serif,0,5649426,-16,12,0,0";
        // Stored 1193046 = 0x123456 is offered as red 0x56, green 0x34, blue 0x12, and is written
        // back unchanged when no colour is picked.
        QTest::newRow("untouched") << "Arial,0,1193046,-13,10,0,0" << QColor() << QColor(0x56, 0x34, 0x12)
                                   << "DejaVu Serif,0,1193046,-16,12,0,0";
    }
    void aFontChoiceStoresAChosenColourAndKeepsAnUntouchedOne() {
        QFETCH(QString, stored);
        QFETCH(QColor, chosen);
        QFETCH(QColor, offered);
        QFETCH(QString, written);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc =
            env.Write(env.Doc(), "[General]\r\nTextViewerFont=" + stored.toStdString() + "\r\n");
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QFont font("DejaVu Serif");
        font.setPointSize(12);
        // An invalid colour in the row means the dialog returns the font alone.
        if (chosen.isValid())
            dialogs.answerFont(font, chosen);
        else
            dialogs.answerFont(font);
        QTest::mouseClick(Control<QPushButton>(frm, "VF"), Qt::LeftButton);
        // The click at x = 4 hits the Save part of the button, away from the drop-down arrow at
        // its right edge.
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton, {}, QPoint(4, frm->SaveCfg->height() / 2));

        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        // fontColours holds the colour offered each time the dialog opened. Exactly one entry
        // shows it opened once.
        QCOMPARE(dialogs.fontColours, QList<QColor>{offered});
        QCOMPARE(QString::fromStdString(Key(doc, "General", "TextViewerFont")), written);
    }

    // A folder field offers the folders whose paths start with what is typed.
    void aFolderFieldOffersTheFoldersTyped() {
        AppTestEnv env;
        TFrm* frm = env.Start(env.Write(env.Doc(), kCommon));
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        auto* tcp = Control<QLineEdit>(frm, "TCP");
        QTest::mouseClick(tcp, Qt::LeftButton);
        // Ctrl+A selects the field's text so the typing replaces it.
        QTest::keyClick(tcp, Qt::Key_A, Qt::ControlModifier);
        // Typed as a user types, one key after the other: each folder is read in the background
        // as its path is typed.
        const auto* folders = qobject_cast<QFileSystemModel*>(tcp->completer()->model());
        QVERIFY(folders);
        QSignalSpy loaded(folders, &QFileSystemModel::directoryLoaded);
        const QString root = QString::fromStdString(env.Root()).chopped(1);
        for (const QChar c : root + "/d") {
            QTest::keyClicks(tcp, QString(c));
            // The short wait runs the event loop after each key, so the model can start reading
            // each folder as its path is typed.
            QTest::qWait(1);
        }
        // Waits until the model reports root itself loaded, before the last letter narrows the
        // choices.
        QTRY_VERIFY(loaded.contains(QVariantList{root}));
        // With "/do" typed, the completion offered must be root + "/docs".
        QTest::keyClick(tcp, Qt::Key_O);
        QTRY_VERIFY(tcp->completer()->popup()->isVisible());
        QCOMPARE(tcp->completer()->currentCompletion(), root + "/docs");
    }

    void aCancelledFontDialogChangesNothing() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kCommon));
        const FontValue before = frm->CollectCommon().VFT;
        // A nullopt answer stands for the user cancelling the font dialog.
        dialogs.answerFont(std::nullopt);
        // The thumbnail page must be shown first. The wait below holds until its VFT button is
        // visible before it is clicked.
        QTest::mouseClick(frm->ETS, Qt::LeftButton, {}, QPoint(4, frm->ETS->height() / 2));
        QTRY_VERIFY(Control<QPushButton>(frm, "VFT")->isVisible());
        QTest::mouseClick(Control<QPushButton>(frm, "VFT"), Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(frm->CollectCommon().VFT == before);
        // The caption stays "Default", so the cancel left both the value and the button untouched.
        QCOMPARE(Control<QPushButton>(frm, "VFT")->text(), QString("Default"));
    }
};

QTEST_MAIN(CommonPagesTest)
#include "tfrm_common_test.moc"
