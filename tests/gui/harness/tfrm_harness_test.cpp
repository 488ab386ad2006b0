// The plugin test and the thumbnail page on the real main window with the real sample plugin:
// immediate writes of the text example, the grid menu's test item, a format-line and a group
// test through the preview window, and plugin faults the tool survives with its data intact.
#include "gui/app/app_test_env.h"
#include "gui/support/scripted_dialogs.h"

#include "editing/format_grid.h"
#include "harness/plugin_guard.h"
#include "harness/tcustomthumb.h"
#include "harness/text_thumbnail.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "support/ini_profile.h"

#include "app/group_list.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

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
                            "\r\n";

std::string Plugin(const char* name) {
    return std::string(FC_PLUGIN_DIR) + "/" + name + ".wlx";
}

std::string Thumb(const std::string& ini, const char* key) {
    return ReadIniString("Thumbnails", key, "", ini).value;
}

} // namespace

class TFrmHarnessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppTestEnv> env;
    TFrm* frm = nullptr;
    QString sample;

    void OpenGroup(int focusedRow) {
        const QList<QTreeWidgetItem*> items =
            static_cast<QTreeWidget*>(frm->LV)->findItems("TXT|LOG", Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        static_cast<QTreeWidget*>(frm->LV)->setCurrentItem(items.first());
        frm->LVClick();
        QCOMPARE(frm->FS->RowCount(), 5);
        if (focusedRow >= 0) frm->FS->setCurrentIndex(frm->FS->model()->index(focusedRow, 1));
    }
    QString Header() const {
        auto* header = frm->PreviewFrm->ViewerParent()->findChild<QLabel*>("SampleViewerHeader");
        return header ? header->text() : QString();
    }

private Q_SLOTS:
    void init() {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        env = std::make_unique<AppTestEnv>();
        QDir().mkpath(QString::fromStdString(env->Root() + "host"));
        env->Write(env->Root() + "host/txtconv", "x");
        env->Write(env->Root() + "host/htmlconv", "x");
        sample = QString::fromStdString(env->Write(env->Doc("notes.txt"), "first line\nsecond line\n"));
        frm = env->Start(env->Write(env->Doc(), kConfig));
        QVERIFY(frm);
        frm->HostPath = env->Root() + "host";
        frm->PluginModulePath = Plugin("sample_viewer");
    }
    void cleanup() { env.reset(); }

    void thumbnailKeysAreWrittenAtOnceAndRedrawTheExample() {
        ScriptedDialogs dialogs;
        const std::string ini = frm->WorkingCopy();
        frm->AA->click();
        QCOMPARE(Thumb(ini, "Antialiasing"), std::string("yes"));
        frm->DCF->setCurrentIndex(2);
        Q_EMIT frm->DCF->activated(2);
        QCOMPARE(Thumb(ini, "BitsForSimpleText"), std::string("2"));
        QCOMPARE(ThumbPicture(frm->TI).colorCount(), 256);
        frm->MR->setCurrentIndex(1);
        Q_EMIT frm->MR->activated(1);
        QCOMPARE(Thumb(ini, "SimpleWrapPlainText"), std::string("yes"));
        const QImage expected = DrawTextThumbnail(frm->RE->toPlainText().toStdString(), QSize(96, 96),
                                                  frm->VFTFont, TextThumbSettings{2, true, true});
        QCOMPARE(ThumbPicture(frm->TI), expected);
        frm->AA->click();
        QCOMPARE(Thumb(ini, "Antialiasing"), std::string("no"));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void menuItemFollowsTheFocusedRowAndThePlugin() {
        ScriptedDialogs dialogs;
        OpenGroup(-1);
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
        for (const Case& c : cases) {
            frm->PluginModulePath = Plugin(c.module);
            // A new module is taken by a reload, as a choice in the module field does.
            frm->ZTP->setText(QString::fromStdString(frm->PluginModulePath));
            frm->OnPluginModuleChosen();
            if (c.row >= 0)
                frm->FS->setCurrentIndex(frm->FS->model()->index(c.row, 1));
            else
                frm->FS->setCurrentIndex(QModelIndex());
            frm->FSpopupPopup();
            QCOMPARE(frm->FS->TestFmt->isEnabled(), c.enabled);
            QCOMPARE(frm->FS->TestFmt->text(), QString(c.caption));
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void formatLineTestShowsTheForcedLineAndClosesTheViewerOnce() {
        ScriptedDialogs dialogs;
        OpenGroup(2);
        dialogs.answerOpenFile(sample);
        QPointer<QWidget> viewer;
        dialogs.answerExec(QDialog::Rejected, [&](QDialog* dialog) {
            viewer = frm->PreviewFrm->ViewerParent()->findChild<QWidget*>("SampleViewer");
            QVERIFY(Header().contains("forced, line 1: Format_HTML="));
            QCOMPARE(ThumbPicture(frm->PreviewFrm->SmallThumb).size(), QSize(96, 96));
            QCOMPARE(ThumbPicture(frm->PreviewFrm->BigThumb).size(), QSize(200, 200));
            QCOMPARE(dialog->windowTitle(), QString("[notes.txt] - Preview"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        frm->TestFmtClick(100);
        QVERIFY(!viewer);
        QCOMPARE(frm->PreviewFrm->Tag(), 100);
        QCOMPARE(frm->LastChosenFile, sample);
        QCOMPARE(dialogs.fileCalls.first().request.title, QString("Open file to preview"));
        QVERIFY(dialogs.fileCalls.first().request.filter.startsWith("*.txt;*.log"));

        // The custom thumbnail follows the mode of the last test.
        dialogs.answerExec(QDialog::Rejected);
        frm->PreviewFrm->W->setValue(300);
        frm->PreviewFrm->H->setValue(120);
        frm->PreviewFrm->ST->click();
        QCOMPARE(frm->CustomThumb->windowTitle(), QString("300x120 Preview"));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void testWithoutFocusedRowOrWithCancelDoesNothing() {
        ScriptedDialogs dialogs;
        OpenGroup(-1);
        frm->FS->setCurrentIndex(QModelIndex());
        frm->TestFmtClick(100); // no dialog may appear
        dialogs.answerOpenFile(QString());
        frm->TestFmtClick(0);
        QVERIFY(frm->LastChosenFile.isEmpty());
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void pluginFaultsAreSurvivedWithTheWorkingCopyIntact() {
        for (const char* module : {"sv_crash_load", "sv_crash_bitmap", "sv_throw_bitmap"}) {
            ScriptedDialogs dialogs;
            frm->ZTP->setText(QString::fromStdString(Plugin(module)));
            frm->OnPluginModuleChosen();
            const std::string before = AppTestEnv::Read(frm->WorkingCopy());
            dialogs.answerOpenFile(sample);
            const int faults = QString(module).contains("load") ? 1 : 2;
            for (int i = 0; i < faults; ++i)
                dialogs.answerMessage(Dialogs::Answer::Ok);
            dialogs.answerExec(QDialog::Rejected, [](QDialog* dialog) { dialog->reject(); });
            frm->TestFmtClick(0);
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
            for (const auto& m : dialogs.messages)
                QCOMPARE(m.text, QString(kPluginCallError));
            QCOMPARE(AppTestEnv::Read(frm->WorkingCopy()), before);
        }
        // The tool goes on: the good module shows the file again.
        ScriptedDialogs dialogs;
        frm->ZTP->setText(QString::fromStdString(Plugin("sample_viewer")));
        frm->OnPluginModuleChosen();
        dialogs.answerOpenFile(sample);
        dialogs.answerExec(QDialog::Rejected, [&](QDialog* dialog) {
            QVERIFY(Header().contains("plugin's choice, line 1"));
            dialog->reject();
        });
        frm->TestFmtClick(0);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void moduleChoiceReloadsAndSetsTheCustomBox() {
        ScriptedDialogs dialogs;
        frm->ZTP->setText(QString::fromStdString(Plugin("sv_no_bitmap")));
        frm->OnPluginModuleChosen();
        QVERIFY(!frm->PreviewFrm->CST->isEnabled());
        frm->ZTP->setText(QString::fromStdString(Plugin("sample_viewer")));
        frm->OnPluginModuleChosen();
        QVERIFY(frm->PreviewFrm->CST->isEnabled());
        const std::string invalid = Plugin("sv_no_close");
        dialogs.answerMessage(Dialogs::Answer::Ok);
        frm->ZTP->setText(QString::fromStdString(invalid));
        frm->OnPluginModuleChosen();
        QCOMPARE(dialogs.messages.last().text, QString::fromStdString("Invalid WLX plugin " + invalid + "!"));
        QCOMPARE(frm->ZTP->text(), QString::fromStdString(invalid));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void generateWithoutAFileAsksOnceAndFetchesOnce() {
        frm->LastChosenFile.clear();
        {
            ScriptedDialogs dialogs;
            dialogs.answerOpenFile(QString()); // cancelled: nothing changes
            frm->RegenButton->click();
            QCOMPARE(dialogs.fileCalls.first().request.title, QString("Open a file for thumbnail preview"));
            QCOMPARE(frm->PFL->text(), QString("Preview File has not yet been selected"));
            QVERIFY(ThumbPicture(frm->ThImg).isNull());
            QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        }
        // A faulting thumbnail call shows its message once per fetch: one choice, one fetch.
        frm->ZTP->setText(QString::fromStdString(Plugin("sv_throw_bitmap")));
        frm->OnPluginModuleChosen();
        const QString spaced =
            QString::fromStdString(env->Write(env->Doc("my notes.txt"), "first line\nsecond line\n"));
        ScriptedDialogs dialogs;
        dialogs.answerOpenFile(spaced);
        dialogs.answerMessage(Dialogs::Answer::Ok);
        frm->RegenButton->click();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(frm->ThumbFile->text(), "\"" + spaced + "\"");
        QCOMPARE(frm->LastChosenFile, spaced);
        QCOMPARE(frm->PFL->text(), spaced);
    }

    void quotedFieldNamesAreTheFilesTheyShow() {
        ScriptedDialogs dialogs;
        const QString spaced =
            QString::fromStdString(env->Write(env->Doc("my notes.txt"), "first line\nsecond line\n"));
        dialogs.answerOpenFile(spaced);
        frm->ThumbFileButton->click();
        QCOMPARE(frm->LastChosenFile, spaced);
        QCOMPARE(ThumbPicture(frm->ThImg).size(), QSize(96, 96));
        // A change of MR regenerates from the quoted field, which names a readable file.
        ClearThumbPicture(frm->ThImg);
        frm->MR->setCurrentIndex(1);
        Q_EMIT frm->MR->activated(1);
        QCOMPARE(ThumbPicture(frm->ThImg).size(), QSize(96, 96));
        // A module path with a blank, chosen through the module field's browse button.
        const QString folder = QString::fromStdString(env->Root() + "plug ins");
        QDir().mkpath(folder);
        const QString module = folder + "/sv_no_bitmap.wlx";
        QVERIFY(QFile::copy(QString::fromStdString(Plugin("sv_no_bitmap")), module));
        dialogs.answerOpenFile(module);
        frm->ZTPButton->click();
        QCOMPARE(frm->PluginModulePath, module.toStdString());
        QVERIFY2(!frm->PreviewFrm->CST->isEnabled(), "the chosen module loaded");
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    void generateFetchesThePluginsOwnThumbnail() {
        ScriptedDialogs dialogs;
        frm->ThumbFile->setText(sample);
        frm->OnThumbFileChosen();
        QCOMPARE(frm->PFL->text(), sample);
        QCOMPARE(ThumbPicture(frm->ThImg).size(), QSize(96, 96));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }
};

QTEST_MAIN(TFrmHarnessTest)
#include "tfrm_harness_test.moc"
