// SPDX-License-Identifier: MIT
// The group commands of the main window: new group and Set it!, Borrow, delete, and the two
// pick-ups, checked on the working copy.
#include "app/group_list.h"
#include "editing/format_grid.h"
#include "gui/app/app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

// Each private slot runs between init and cleanup, so every test starts from a fresh environment,
// a fresh dialog script and a main window opened on kSmallConfig.
class TFrmGroupCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppTestEnv> env;
    // Answers are queued with answerMessage and answerOpenFile before the click that raises the
    // dialog; the asked messages can be read back through messages.
    std::unique_ptr<ScriptedDialogs> dialogs;
    TFrm* frm = nullptr;

    void open(const QString& name) { Click(frm, name); }
    // Stored groups are checked in the working copy; the document itself is only read after an
    // explicit save, as in the last test.
    std::string workingCopy() const { return AppTestEnv::Read(frm->WorkingCopy()); }
    // Writes the bytes under docs/ in the test root and returns the path, ready to be queued as a
    // file dialog answer.
    QString sample(const std::string& name, const std::string& bytes) {
        return QString::fromStdString(env->Write(env->Root() + "docs/" + name, bytes));
    }

private Q_SLOTS:
    // Qt then draws its own dialogs instead of native ones.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init() {
        env = std::make_unique<AppTestEnv>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The tests rely on kSmallConfig having a PDF group with Resolution=150 and a DOC|RTF
        // group with header size 2048 whose first format row runs antiword.exe.
        frm = env->Start(env->Write(env->Doc(), kSmallConfig));
        QVERIFY(frm);
    }
    // A dialog no answer was queued for fails the test when it appears, closing included;
    // answers left unused fail it here.
    void cleanup() {
        // The window is closed before the environment and the dialog script go, so any dialog
        // raised while closing still meets the script.
        env->windows.Frm->DiscardAndClose();
        env.reset();
        dialogs.reset();
    }

    // Checks the group name field: upper-casing while typing, the 255-character cap, the
    // COMMONCONV name and the box caption.
    void extensionFieldIsUpperCasedCutAndCaptionsTheBox() {
        open("PDF");
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "|doc");
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("PDF|DOC"));
        // 7 is the length of "PDF|DOC", so upper-casing leaves the cursor at the end of what was
        // typed.
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->cursorPosition(), 7);
        QCOMPARE(Control<QGroupBox>(frm, "GenE")->title(),
                 QStringLiteral("General settings for Group [PDF|DOC]"));
        // Text set from code is also cut and upper-cased: 300 'x' become 255 'X'.
        Control<QLineEdit>(frm, "Ext")->setText(QString(300, u'x'));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QString(255, u'X'));
        // Only the exact name COMMONCONV disables the general box and the borrow list; one more
        // letter enables them again.
        Control<QLineEdit>(frm, "Ext")->setText("COMMONCONV");
        QVERIFY(!Control<QGroupBox>(frm, "GenE")->isEnabled());
        QVERIFY(!Control<QComboBox>(frm, "Exts")->isEnabled());
        Control<QLineEdit>(frm, "Ext")->setText("COMMONCONVX");
        QVERIFY(Control<QGroupBox>(frm, "GenE")->isEnabled());
        Control<QLineEdit>(frm, "Ext")->clear();
        QCOMPARE(Control<QGroupBox>(frm, "GenE")->title(),
                 QStringLiteral("General settings for Group [NOT DEFINED]"));
    }

    void newGroupKeepsThePageValuesAndSetItStoresThem() {
        open("DOC|RTF");                                                  // header size 2048
        Control<QPlainTextEdit>(frm, "Pattern")->setPlainText("{\\rtf*"); // shown, not yet written
        // New-group mode keeps the page values but empties the format grid, and NB stays disabled
        // until the mode ends.
        frm->NB->click();
        QVERIFY(!frm->NB->isEnabled());
        QCOMPARE(Control<FormatGrid>(frm, "FS")->RowCount(), 0);
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "odt");
        Control<QPushButton>(frm, "SE")->click();
        QVERIFY(frm->NB->isEnabled());
        QVERIFY(!Control<QPushButton>(frm, "SE")->isVisible());
        const std::string written = workingCopy();
        const size_t odt = written.find("[ODT]\r\n");
        QVERIFY(odt != std::string::npos);
        // Cuts from [ODT] to the next section start; if ODT is the last section, find returns npos
        // and substr keeps the rest of the text.
        const std::string section = written.substr(odt, written.find("\r\n[", odt) - odt);
        QVERIFY(section.find("\r\nHeaderSize=2048\r\n") != std::string::npos);
        QVERIFY(section.find("\r\nStartFile={\\rtf*\r\n") != std::string::npos);
        QCOMPARE(frm->LV->Selected().data().toString(), QStringLiteral("ODT"));
    }

    // A value changed after Set it! is not yet in the working copy; it is stored when the list
    // opens another group.
    void editsAfterSetItAreWrittenWhenAnotherGroupIsOpened() {
        open("PDF");
        frm->NB->click();
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "odt");
        Control<QPushButton>(frm, "SE")->click();
        // Set it! has already stored ODT, so this 777 reaches the section only when DOC|RTF is
        // opened.
        Control<QSpinBox>(frm, "HS")->setValue(777); // the page still shows ODT
        open("DOC|RTF");
        const std::string written = workingCopy();
        const size_t odt = written.find("[ODT]\r\n");
        QVERIFY(odt != std::string::npos);
        const std::string section = written.substr(odt, written.find("\r\n[", odt) - odt);
        QVERIFY(section.find("\r\nHeaderSize=777\r\n") != std::string::npos);
    }

    // Here the new group is never set with SE; a list click stores it and later edits still belong
    // to ODT.
    void editsAfterAListClickStoredTheNewGroupAreWrittenToo() {
        frm->NB->click();
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "odt");
        open("PDF"); // stores the new group and ends new-group mode; the page still shows ODT
        QVERIFY(frm->NB->isEnabled());
        Control<QSpinBox>(frm, "HS")->setValue(778);
        open("DOC|RTF");
        const std::string written = workingCopy();
        const size_t odt = written.find("[ODT]\r\n");
        QVERIFY(odt != std::string::npos);
        const std::string section = written.substr(odt, written.find("\r\n[", odt) - odt);
        QVERIFY(section.find("\r\nHeaderSize=778\r\n") != std::string::npos);
    }

    // Borrowing keeps the typed name ODT but loads the header size and format rows of DOC|RTF.
    void borrowLoadsAnotherGroupUnderThisName() {
        frm->NB->click();
        QTest::keyClicks(Control<QLineEdit>(frm, "Ext"), "odt");
        Control<QComboBox>(frm, "Exts")
            ->setCurrentIndex(Control<QComboBox>(frm, "Exts")->findText("DOC|RTF"));
        // Qt emits activated only on a user's choice, not on setCurrentIndex, so the signal is
        // emitted here by hand.
        Q_EMIT Control<QComboBox>(frm, "Exts")->activated(Control<QComboBox>(frm, "Exts")->currentIndex());
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("ODT"));
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 2048);
        QCOMPARE(Control<FormatGrid>(frm, "FS")->Rows().at(0).App, std::string("antiword.exe"));
    }

    void deleteSelectsTheNeighbourAboveOrBelow() {
        // Three deletable groups, so the first entry of the list can be deleted as well.
        env->windows.Frm->DiscardAndClose();
        // Starts again on a document of three groups, restarting the window as init does.
        frm = env->Start(env->Write(env->Doc(), "[AAA]\r\nResolution=1\r\n\r\n"
                                                "[BBB]\r\nResolution=2\r\n\r\n"
                                                "[CCC]\r\nResolution=3\r\n\r\n"));
        QVERIFY(frm);
        open("AAA");
        // Answering No leaves all three groups in place.
        dialogs->answerMessage(Dialogs::Answer::No);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QCOMPARE(dialogs->messages.last().caption, QStringLiteral("Confirm"));
        QCOMPARE(dialogs->messages.last().text, QStringLiteral("Really wish to DELETE Group AAA?"));
        QCOMPARE(frm->LV->Count(), 3);
        // The first one: the one below.
        dialogs->answerMessage(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QCOMPARE(frm->LV->Selected().data().toString(), QStringLiteral("BBB"));
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("BBB"));
        // The deleted group leaves a removal marker line in the working copy.
        QVERIFY(workingCopy().find(";Removed section - AAA") != std::string::npos);
        // The last one of two: the one above.
        open("CCC");
        dialogs->answerMessage(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QCOMPARE(frm->LV->Selected().data().toString(), QStringLiteral("BBB"));
        // The only group: the common settings view.
        dialogs->answerMessage(Dialogs::Answer::Yes);
        QTest::mouseClick(frm->DE, Qt::LeftButton);
        QCOMPARE(frm->LV->Count(), 0);
        // With no group left, the page shown is the common settings tab Gen.
        QCOMPARE(frm->PC->currentWidget(), Control<QWidget>(frm, "Gen"));
    }

    // PUB adds one pattern line per picked sample: two from the same file, one from an empty file,
    // then a cancel and an unreadable pick.
    void pickUpsAddHeaderPatterns() {
        open("PDF");
        Control<QPlainTextEdit>(frm, "Pattern")->clear();
        // The length is given because the bytes hold a zero, which would end a C-string; the 10
        // bytes are P, K, four control bytes, the zero and "rest".
        const QString zip = sample("a.zip", std::string("PK\x03\x04\x14\x00rest", 10));
        // Four answers for four clicks; the last, empty answer is the cancelled dialog of the
        // fourth click further down.
        for (const QString& answer : {zip, zip, sample("empty.bin", ""), QString()})
            dialogs->answerOpenFile(answer);
        Control<QPushButton>(frm, "PUB")->click();
        Control<QPushButton>(frm, "PUB")->click();
        Control<QPushButton>(frm, "PUB")->click();
        const QStringList lines = Control<QPlainTextEdit>(frm, "Pattern")->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 3);
        // The bytes 50 4b 03 04 14 00 are written as hex without leading zeros, giving 504b34140.
        QVERIFY(lines[0].startsWith(QStringLiteral("%hex%504b34140")));
        QCOMPARE(lines[0], lines[1]);
        // An empty sample gives a pattern of a lone "*".
        QCOMPARE(lines[2], QStringLiteral("*"));
        Control<QPushButton>(frm, "PUB")->click(); // cancelled: nothing changes
        QCOMPARE(frm->LastChosenFile(), QString());
        QCOMPARE(Control<QPlainTextEdit>(frm, "Pattern")->toPlainText().split(u'\n').size(), 3);
        // A picked file that cannot be read (here a folder) adds nothing and says so.
        const QString folder = QString::fromStdString(env->Root() + "docs");
        // A folder path cannot be read as a sample, so a message with an empty caption is expected
        // and answered Ok.
        dialogs->answerOpenFile(folder);
        dialogs->answerMessage(Dialogs::Answer::Ok);
        Control<QPushButton>(frm, "PUB")->click();
        QCOMPARE(dialogs->messages.last().caption, QString());
        QCOMPARE(dialogs->messages.last().text,
                 QStringLiteral("Cannot read the sample file %1\nNo header pattern was added.").arg(folder));
        QCOMPARE(Control<QPlainTextEdit>(frm, "Pattern")->toPlainText().split(u'\n').size(), 3);
    }

    // On an empty name field the picked extension becomes the whole name, with no "|" before it.
    void extensionPickUpOnAnEmptyFieldPutsNoBarFirst() {
        frm->NB->click();
        dialogs->answerOpenFile(sample("notes.md", "# Title\r\nbody"));
        Control<QPushButton>(frm, "PUBE")->click();
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("MD"));
        // The sample's CR and LF each show as "*" and a "*" ends the pattern: "# Title\r\nbody"
        // gives "# Title**body*".
        QCOMPARE(Control<QPlainTextEdit>(frm, "Pattern")->toPlainText(), QStringLiteral("# Title**body*"));
        // A file without extension appends a lone "|"; a picked extension with a group of its
        // own loads that group and ends new-group mode.
        dialogs->answerOpenFile(sample("README", "x"));
        Control<QPushButton>(frm, "PUBE")->click();
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("MD|"));
        // PDF has a group of its own, so that group is loaded, NB is enabled again and the PDF
        // sample's pattern is its last line.
        dialogs->answerOpenFile(sample("doc.pdf", "%PDF-1.4"));
        Control<QPushButton>(frm, "PUBE")->click();
        QVERIFY(frm->NB->isEnabled());
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("PDF"));
        QCOMPARE(Control<QPlainTextEdit>(frm, "Pattern")->toPlainText().split(u'\n').last(),
                 QStringLiteral("%PDF-1.4*"));
    }

    // The picked extension's own group replaces the page: what was typed into the open group is
    // stored into its section first, as a list click would store it.
    void extensionPickUpThatOpensAnotherGroupKeepsTheOpenGroupsEdits() {
        // The group is opened by a real click on its list row, as a user opens it.
        QModelIndex item = frm->LV->Find("DOC|RTF");
        QVERIFY(item.isValid());
        QTest::mouseClick(frm->LV->viewport(), Qt::LeftButton, {}, frm->LV->visualRect(item).center());
        auto* hs = Control<QSpinBox>(frm, "HS");
        // Selecting all first makes the typed 4096 replace the shown 2048.
        hs->setFocus();
        hs->selectAll();
        QTest::keyClicks(hs, "4096");
        dialogs->answerOpenFile(sample("doc.pdf", "%PDF-1.4"));
        QTest::mouseClick(Control<QPushButton>(frm, "PUBE"), Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("PDF"));
        // Ctrl+S saves to the document, which is then read instead of the working copy.
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs->done(), qPrintable(dialogs->report()));
        const std::string doc = AppTestEnv::Read(frm->DocumentPath());
        QVERIFY2(doc.find("[DOC|RTF]\r\nHeaderSize=4096\r\n") != std::string::npos, doc.c_str());
        // The PDF section is saved with its own Resolution=150, untouched by the edit made in
        // DOC|RTF.
        QVERIFY2(doc.find("[PDF]\r\nResolution=150\r\n") != std::string::npos, doc.c_str());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TFrmGroupCommandsTest)
#include "tfrm_group_commands_test.moc"
