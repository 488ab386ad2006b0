// SPDX-License-Identifier: MIT
// Bytes through the window: what the file holds and what a picked sample gives reach the working
// copy exactly, in a document shown as UTF-8 and in one shown as Windows-1252.
#include "app/group_list.h"
#include "app_test_env.h"
#include "common/file_size_limit.h"
#include "editing/header_sample.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "support/ini_profile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <sys/stat.h>

namespace {

// A byte that is not valid UTF-8 anywhere in a document makes the window show it as Windows-1252.
const char* const kWindows1252Marker = ";caf\xe9\r\n";

std::string Document(bool utf8, const std::string& groups) {
    return std::string(kSmallConfig) + (utf8 ? "" : kWindows1252Marker) + groups;
}

} // namespace

class TextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // A picked sample is stored with exactly the bytes its text form has, whatever they are.
    void aPickedSampleIsStoredWithItsBytes_data() {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QByteArray>("sample");
        const QByteArray pdf("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj");
        const QByteArray cut("%!PS \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
        QTest::newRow("PDF, UTF-8 document") << true << pdf;
        QTest::newRow("PDF, Windows-1252 document") << false << pdf;
        QTest::newRow("UTF-8 cut inside a character, UTF-8 document") << true << cut;
        QTest::newRow("UTF-8 cut inside a character, Windows-1252 document") << false << cut;
    }
    void aPickedSampleIsStoredWithItsBytes() {
        QFETCH(bool, utf8);
        QFETCH(QByteArray, sample);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), Document(utf8, "")));
        const std::string file = env.Write(env.Root() + "docs/sample.bin", sample.toStdString());
        Click(frm, "PDF");
        dialogs.answerOpenFile(QString::fromStdString(file));
        QTest::mouseClick(Control<QPushButton>(frm, "PUB"), Qt::LeftButton);
        Click(frm, "DOC|RTF");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string expected = EncodeHeaderSample(sample.left(kHeaderSampleSize).toStdString());
        QCOMPARE(QByteArray::fromStdString(Key(env.paths.workingCopy, "PDF", "StartFile")),
                 QByteArray::fromStdString(expected));
    }

    // Values that the window shows but the user does not edit go back with exactly their bytes:
    // no-break spaces, bytes that are not UTF-8, control bytes.
    void unEditedValuesKeepTheirBytes_data() {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("no-break space, UTF-8") << true
                                               << QByteArray("a\xC2\xA0"
                                                             "b");
        QTest::newRow("no-break space, Windows-1252") << false
                                                      << QByteArray("a\xA0"
                                                                    "b");
        QTest::newRow("undefined Windows-1252 bytes") << false << QByteArray("\x81\x8D\x8F\x90\x9D|\x80\x9F");
        QTest::newRow("control bytes") << true << QByteArray("\x01\x02\x1f\x7f x");
    }
    void unEditedValuesKeepTheirBytes() {
        QFETCH(bool, utf8);
        QFETCH(QByteArray, value);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string v = value.toStdString();
        const std::string doc =
            Document(utf8, "[ODT]\r\nStartFile=" + v + "\r\nStartFile_2=" + v + "\r\nPageCount=" + v +
                               "\r\nFormat_TXT=" + v + "\t" + v + "\t" + v + "\r\n\r\n");
        TFrm* frm = env.Start(env.Write(env.Doc(), doc));
        Click(frm, "ODT");
        Click(frm, "PDF");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(QByteArray::fromStdString(env.Read(env.paths.workingCopy)), QByteArray::fromStdString(doc));
    }

    // A pick-up after a memo that ends with a line break fills that empty last line.
    void aPickUpAfterATrailingLineBreakTakesTheEmptyLine() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        const std::string file = env.Write(env.Root() + "docs/a.txt", "hello");
        Click(frm, "PDF");
        Control<QPlainTextEdit>(frm, "Pattern")->setFocus();
        QTest::keyClicks(Control<QPlainTextEdit>(frm, "Pattern"), "first");
        QTest::keyClick(Control<QPlainTextEdit>(frm, "Pattern"), Qt::Key_Return);
        dialogs.answerOpenFile(QString::fromStdString(file));
        QTest::mouseClick(Control<QPushButton>(frm, "PUB"), Qt::LeftButton);
        Click(frm, "DOC|RTF");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "StartFile"), std::string("first"));
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "StartFile_2"), std::string("hello*"));
        QCOMPARE(Key(env.paths.workingCopy, "PDF", "StartFile_3"), std::string());
    }

    // A header with lower-case letters outside ASCII is listed upper-cased; its entry opens
    // its own section and stores into it.
    void aGroupNamedWithLowerCaseLettersOutsideAsciiOpensItsOwnSection() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(
            env.Write(env.Doc(), Document(false, "[pdf|\xe9]\r\nHeaderSize=5\r\nFormat_TXT=a\t\t\r\n\r\n")));
        Click(frm, "DOC|RTF");
        Click(frm, QStringLiteral("PDF|\u00c9"));
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 5);
        QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), QStringLiteral("PDF|\u00c9"));
        Control<QSpinBox>(frm, "HS")->selectAll();
        QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "6");
        Click(frm, "PDF");
        // Every store upper-cases the header of the section it rebuilds; the next store of the
        // group finds it under that spelling.
        Click(frm, QStringLiteral("PDF|\u00c9"));
        QCOMPARE(Control<QSpinBox>(frm, "HS")->value(), 6);
        Control<QSpinBox>(frm, "HS")->selectAll();
        QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "8");
        Click(frm, "PDF");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const QByteArray copy = QByteArray::fromStdString(env.Read(env.paths.workingCopy));
        QCOMPARE(copy.count("\r\n["), 5); // [General] opens the file
        QVERIFY(copy.contains("\r\n[PDF|\xc9]\r\nHeaderSize=8\r\n"));
        QCOMPARE(frm->LV->Count(), 4);
    }

    // The decoding belongs to the document: after File > Open of a document in the other mode,
    // the window shows and stores the new document's bytes as they are.
    void aDocumentSwitchKeepsNoDecodingOfTheOldDocument_data() {
        QTest::addColumn<bool>("firstUtf8");
        QTest::newRow("Windows-1252, then UTF-8") << false;
        QTest::newRow("UTF-8, then Windows-1252") << true;
    }
    void aDocumentSwitchKeepsNoDecodingOfTheOldDocument() {
        QFETCH(bool, firstUtf8);
        const auto group = [](bool utf8) {
            const std::string e = utf8 ? "\xc3\xa9" : "\xe9";
            const std::string upperE = utf8 ? "\xc3\x89" : "\xc9";
            return "[CAF" + upperE + "]\r\nStartFile=" + e + "\r\nPageCount=" + e + "\r\nFormat_TXT=" + e +
                   ".exe\t" + e + "\t" + e + "\r\n\r\n";
        };
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string secondBytes = Document(!firstUtf8, group(!firstUtf8));
        const std::string second = env.Write(env.Doc("second.ini"), secondBytes);
        TFrm* frm = env.Start(env.Write(env.Doc("first.ini"), Document(firstUtf8, group(firstUtf8))));
        Click(frm, QStringLiteral("CAF\u00c9"));
        dialogs.answerOpenFile(QString::fromStdString(second));
        QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(frm->DocumentPath(), second);
        Click(frm, QStringLiteral("CAF\u00c9"));
        QCOMPARE(Control<QLineEdit>(frm, "PCount")->text(), QStringLiteral("\u00e9"));
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(QByteArray::fromStdString(env.Read(second)), QByteArray::fromStdString(secondBytes));
    }

    // An Open whose working copy cannot be written leaves the open document as it was, its
    // decoding included: its groups are still found and stored with their own bytes.
    void anOpenThatFailsKeepsTheDecodingOfTheOpenDocument_data() {
        QTest::addColumn<bool>("firstUtf8");
        QTest::newRow("Windows-1252, the other UTF-8") << false;
        QTest::newRow("UTF-8, the other Windows-1252") << true;
    }
    void anOpenThatFailsKeepsTheDecodingOfTheOpenDocument() {
        QFETCH(bool, firstUtf8);
        const std::string e = firstUtf8 ? "\xc3\xa9" : "\xe9";
        const std::string firstBytes =
            Document(firstUtf8, "[CAF" + std::string(firstUtf8 ? "\xc3\x89" : "\xc9") +
                                    "]\r\nPageCount=" + e + "\r\n\r\n");
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string first = env.Write(env.Doc("first.ini"), firstBytes);
        // Larger than the limit below: its working copy cannot be written.
        const std::string second =
            env.Write(env.Doc("second.ini"), Document(!firstUtf8, "[PDF]\r\n" + std::string(4096, ';')));
        TFrm* frm = env.Start(first);
        dialogs.answerOpenFile(QString::fromStdString(second));
        dialogs.answerMessage(Dialogs::Answer::Ok);
        {
            const FileSizeLimit limit(firstBytes.size() + 1024);
            QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY2(dialogs.messages.last().text.startsWith("Cannot open " + QString::fromStdString(second)),
                 qPrintable(dialogs.messages.last().text));
        QCOMPARE(frm->DocumentPath(), first);
        Click(frm, QStringLiteral("CAF\u00c9"));
        QCOMPARE(Control<QLineEdit>(frm, "PCount")->text(), QStringLiteral("\u00e9"));
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(QByteArray::fromStdString(env.Read(first)), QByteArray::fromStdString(firstBytes));
    }

    // A font the new document does not name stays on its button; it is stored into the new
    // document as the same face name in that document's bytes.
    void aFontCarriedOverToADocumentOfTheOtherModeKeepsItsName_data() {
        QTest::addColumn<bool>("firstUtf8");
        QTest::newRow("Windows-1252, then UTF-8") << false;
        QTest::newRow("UTF-8, then Windows-1252") << true;
    }
    void aFontCarriedOverToADocumentOfTheOtherModeKeepsItsName() {
        QFETCH(bool, firstUtf8);
        const auto face = [](bool utf8) { return std::string(utf8 ? "Caf\xc3\xa9 Mono" : "Caf\xe9 Mono"); };
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string first = env.Write(
            env.Doc("first.ini"), "[General]\r\nTextViewerFont=" + face(firstUtf8) + ",0,0,-13,10,2,0\r\n" +
                                      (firstUtf8 ? "" : kWindows1252Marker));
        const std::string second =
            env.Write(env.Doc("second.ini"),
                      std::string("[General]\r\nLogging=1\r\n") + (firstUtf8 ? kWindows1252Marker : ""));
        TFrm* frm = env.Start(first);
        // The common settings' store completes the keys the first document lacks, so Open first
        // offers the changed working copy for saving, as exit would.
        dialogs.answerMessage(Dialogs::Answer::No);
        dialogs.answerOpenFile(QString::fromStdString(second));
        QTest::keyClick(frm, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(frm->DocumentPath(), second);
        QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        const std::string stored = Key(second, "General", "TextViewerFont");
        QCOMPARE(QByteArray::fromStdString(stored.substr(0, stored.find(','))),
                 QByteArray::fromStdString(face(!firstUtf8)));
    }

    // The open dialog starts in the folder of the last chosen file, a path of the file system
    // whatever the document's decoding.
    void theOpenDialogStartsInTheLastChosenFilesFolder() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), Document(false, "")));
        const QString folder = QString::fromStdString(env.Root()) + QStringLiteral("docs/caf\u00e9/");
        QVERIFY(QDir().mkpath(folder));
        const QString sample = folder + "a.txt";
        env.Write(QFile::encodeName(sample).toStdString(), "hello");
        Click(frm, "PDF");
        dialogs.answerOpenFile(sample);
        QTest::mouseClick(Control<QPushButton>(frm, "PUB"), Qt::LeftButton);
        dialogs.answerOpenFile(QString());
        QTest::mouseClick(Control<QPushButton>(frm, "PUB"), Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.fileCalls.size(), 2);
        QCOMPARE(QDir(dialogs.fileCalls.at(1).request.folder).canonicalPath(), QDir(folder).canonicalPath());
    }

    // A sample that is a FIFO is refused with a message instead of blocking the window.
    void aSampleThatIsAFifoIsRefused() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        const std::string fifo = env.Root() + "docs/pipe";
        QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
        Click(frm, "PDF");
        const QString before = Control<QPlainTextEdit>(frm, "Pattern")->toPlainText();
        dialogs.answerOpenFile(QString::fromStdString(fifo));
        dialogs.answerMessage(Dialogs::Answer::Ok);
        QTest::mouseClick(Control<QPushButton>(frm, "PUB"), Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QVERIFY(dialogs.messages.first().text.contains(QString::fromStdString(fifo)));
        QCOMPARE(Control<QPlainTextEdit>(frm, "Pattern")->toPlainText(), before);
    }
};

QTEST_MAIN(TextTest)
#include "tfrm_text_test.moc"
