// SPDX-License-Identifier: MIT
// Round trip through the real window: generated documents with hostile bytes in every field,
// in a document shown as UTF-8 and in one shown as Windows-1252, are opened, every group is
// visited through the list and the document saved without edits. The window must write exactly
// what the configuration core writes for the same sequence of loads and stores, and a second
// pass must change nothing. Then one edit of each field kind changes that key's line alone.
//
// The seeds run here are fixed; FILTER_CFG_ROUNDTRIP_SEEDS=<first>:<count> runs others
// (scripts/roundtrip.sh runs a longer series).
#include "app/group_list.h"
#include "app_test_env.h"
#include "config/common_settings.h"
#include "config/groups.h"
#include "document_generator.h"
#include "editing/format_grid.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "qt_adapters/text_codec.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <random>
#include <sstream>

namespace {

void Click(TFrm* frm, QModelIndex item) {
    QTest::mouseClick(frm->LV->viewport(), Qt::LeftButton, {}, frm->LV->visualRect(item).center());
}

// Opens `path` in a fresh window, visits every group in list order and saves. Returns the list
// of group names in the order visited, as bytes.
std::vector<std::string> WindowPass(AppTestEnv& env, const std::string& path) {
    TFrm* frm = env.Start(path);
    std::vector<std::string> order;
    for (int i = 0; i < frm->LV->Count(); ++i) {
        QModelIndex item = frm->LV->Entry(i);
        frm->LV->scrollTo(item);
        Click(frm, item);
        order.push_back(frm->Codec().FromUi(item.data().toString()));
    }
    QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
    if (frm->SB->currentMessage() != QString::fromStdString(path) + " saved") order.clear();
    env.windows.Frm->DiscardAndClose();
    env.windows.Reset();
    return order;
}

// The same loads and stores as WindowPass, through the configuration core alone.
std::string CorePass(const std::string& folder, const std::string& bytes,
                     const std::vector<std::string>& order) {
    const std::string path = folder + "core.ini";
    WriteFileAtomic(path, bytes, {});
    const CommonSettings common = ReadGen(path, CommonSettings{});
    GroupData page;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0) SaveOption(path, page, true);
        GroupData previous = page;
        previous.Ext.clear();
        previous.FS.clear();
        page = FillData(path, order[i], previous).Data;
    }
    if (!order.empty()) SaveOption(path, page, true);
    WriteGen(path, common);
    return AppTestEnv::Read(path);
}

// The lines of `text` without those of key `key` (a key line starts with it and "=").
QByteArrayList LinesWithout(const std::string& text, const QByteArray& key) {
    QByteArrayList kept;
    for (const QByteArray& line : QByteArray::fromStdString(text).split('\n'))
        if (!line.startsWith(key.endsWith('_') ? key : key + "=")) kept << line;
    return kept;
}

QString Seed(unsigned seed, bool utf8) {
    return QStringLiteral("seed %1, %2").arg(seed).arg(utf8 ? "UTF-8" : "Windows-1252");
}

} // namespace

class RoundTripTest : public QObject {
    Q_OBJECT

    std::vector<unsigned> seeds() const {
        unsigned first = 1, count = 6;
        const QByteArray range = qgetenv("FILTER_CFG_ROUNDTRIP_SEEDS");
        if (!range.isEmpty()) {
            const QList<QByteArray> parts = range.split(':');
            first = parts.value(0).toUInt();
            count = parts.value(1, "1").toUInt();
        }
        std::vector<unsigned> all;
        for (unsigned s = first; s < first + count; ++s)
            all.push_back(s);
        return all;
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void savingWithoutEditsWritesWhatTheCoreWrites() {
        for (const unsigned seed : seeds()) {
            for (const bool utf8 : {true, false}) {
                AppTestEnv env;
                ScriptedDialogs dialogs;
                Generator gen(seed, utf8);
                const std::string original = gen.Document();
                QCOMPARE(TextCodec::IsValidUtf8(original), utf8);
                const std::string doc = env.Write(env.Doc(), original);

                const std::vector<std::string> order = WindowPass(env, doc);
                QVERIFY2(!order.empty(), qPrintable(Seed(seed, utf8)));
                const std::string once = env.Read(doc);
                QVERIFY2(once == CorePass(env.Root(), original, order), qPrintable(Seed(seed, utf8)));
                // The untouched section keeps its odd line ends.
                QVERIFY(once.find("lone=CR\rmixed=LF\nx=") != std::string::npos);

                WindowPass(env, doc);
                QVERIFY2(env.Read(doc) == once, qPrintable(Seed(seed, utf8) + ": second pass"));
                QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            }
        }
    }

    // One edit of each kind of field, on a document already in the form the store writes:
    // the key edited is the only one whose line changes.
    void oneEditChangesOnlyItsKeysLine_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("header size") << "HS" << QByteArray("HeaderSize");
        QTest::newRow("page count") << "PCount" << QByteArray("PageCount");
        QTest::newRow("first pattern") << "Pattern" << QByteArray("StartFile");
        QTest::newRow("format line cell") << "FS" << QByteArray("Format_");
    }
    void oneEditChangesOnlyItsKeysLine() {
        QFETCH(QString, field);
        QFETCH(QByteArray, key);
        for (const unsigned seed : seeds()) {
            for (const bool utf8 : {true, false}) {
                AppTestEnv env;
                ScriptedDialogs dialogs;
                const std::string doc = env.Write(env.Doc(), Generator(seed, utf8).Document());
                WindowPass(env, doc);
                const std::string before = env.Read(doc);

                TFrm* frm = env.Start(doc);
                QModelIndex item = frm->LV->Entry(frm->LV->Count() - 1);
                Click(frm, item);
                if (field == "HS") {
                    Control<QSpinBox>(frm, "HS")->setFocus();
                    Control<QSpinBox>(frm, "HS")->selectAll();
                    QTest::keyClicks(Control<QSpinBox>(frm, "HS"), "4321");
                } else if (field == "PCount") {
                    Control<QLineEdit>(frm, "PCount")->setFocus();
                    Control<QLineEdit>(frm, "PCount")->end(false);
                    QTest::keyClicks(Control<QLineEdit>(frm, "PCount"), "+");
                } else if (field == "Pattern") {
                    Control<QPlainTextEdit>(frm, "Pattern")->setFocus();
                    Control<QPlainTextEdit>(frm, "Pattern")->moveCursor(QTextCursor::Start);
                    QTest::keyClicks(Control<QPlainTextEdit>(frm, "Pattern"), "#");
                } else {
                    const QModelIndex cell = Control<FormatGrid>(frm, "FS")->model()->index(0, 3);
                    QTest::mouseClick(Control<FormatGrid>(frm, "FS")->viewport(), Qt::LeftButton, {},
                                      Control<FormatGrid>(frm, "FS")->visualRect(cell).center());
                    QTRY_VERIFY(Control<FormatGrid>(frm, "FS")->ActiveEditor());
                    Control<FormatGrid>(frm, "FS")->ActiveEditor()->end(false);
                    QTest::keyClicks(Control<FormatGrid>(frm, "FS")->ActiveEditor(), "#");
                }
                QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
                const std::string after = env.Read(doc);
                env.windows.Frm->DiscardAndClose();
                QVERIFY2(after != before, qPrintable(Seed(seed, utf8)));
                QVERIFY2(LinesWithout(after, key) == LinesWithout(before, key), qPrintable(Seed(seed, utf8)));
                QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            }
        }
    }
};

QTEST_MAIN(RoundTripTest)
#include "tfrm_roundtrip_test.moc"
