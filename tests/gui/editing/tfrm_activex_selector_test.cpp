// SPDX-License-Identifier: MIT
// The ActiveX selector as the main window's user meets it: opened from the format line dialog
// it stands above that dialog, its list is sorted as a reader sorts, it reads the Wine prefix
// (machine and user registrations) and an empty list says why.
#include "editing/activex_selector.h"
#include "editing/flat_editors.h"
#include "editing/format_grid.h"
#include "editing/format_line_dialog.h"
#include "gui/app/app_test_env.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

const char* const kActivexGroup =
    "[X]\r\nFormat_ACTIVEX={00000000-0000-0000-0000-000000000000}\t\tcontrol\r\n\r\n";

const char* const kMachineHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
const char* const kUserHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21\n\n";

// Keys of a Wine registry file: one type library per description, each with a Win32 file.
std::string TypeLibKeys(const QStringList& descriptions, int firstGuid = 1) {
    std::string text;
    int n = firstGuid;
    for (const QString& description : descriptions) {
        const std::string guid =
            QString("{%1-0000-0000-0000-000000000000}").arg(n++, 8, 10, QChar('0')).toStdString();
        const std::string key = "[Software\\\\Classes\\\\TypeLib\\\\" + guid + "\\\\1.0";
        text += key + "] 1700000000\n@=\"" + description.toStdString() + "\"\n\n";
        text += key + "\\\\0\\\\win32] 1700000000\n@=\"C:\\\\lib" + std::to_string(n) + ".tlb\"\n\n";
    }
    return text;
}

// What the selector showed when it opened.
struct SelectorView {
    QStringList lines;
    QString emptyReason; // the text above the list while it is visible, else empty
};

// Frame hints that a window manager would turn into minimise or maximise buttons.
bool HasMinMaxButtons(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowMinimizeButtonHint) ||
           flags.testFlag(Qt::WindowMaximizeButtonHint);
}

} // namespace

class ActivexSelectorWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppTestEnv> env;
    std::unique_ptr<ScriptedDialogs> dialogs;
    TFrm* frm = nullptr;

    void start() {
        frm = env->Start(env->Write(env->Doc(), kActivexGroup));
        QVERIFY(frm);
        Click(frm, "X");
        QTRY_VERIFY(Control<FormatGrid>(frm, "FS")->isVisible());
    }

    // Double-clicks the ActiveX row, and in the format line dialog clicks the browse button of
    // the Application field; `inSelector` sees the selector, which is then cancelled.
    void openSelectorFromTheDialog(const std::function<void(TAxCtl*, TAFForm*)>& inSelector) {
        dialogs->answerExec([&](QDialog* dialog) {
            auto* afForm = qobject_cast<TAFForm*>(dialog);
            if (!afForm) return int(QDialog::Rejected);
            afForm->show();
            if (QTest::qWaitForWindowExposed(afForm))
                QTest::mouseClick(afForm->App->button(), Qt::LeftButton);
            afForm->hide();
            return int(QDialog::Rejected);
        });
        dialogs->answerExec([&](QDialog* dialog) {
            auto* selector = qobject_cast<TAxCtl*>(dialog);
            if (selector) inSelector(selector, frm->AFForm);
            return int(QDialog::Rejected);
        });
        FormatGrid* grid = Control<FormatGrid>(frm, "FS");
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->Model()->index(0, FormatLineModel::Desc)).center());
        QVERIFY2(dialogs->done(), qPrintable(dialogs->report()));
    }

    SelectorView openSelector() {
        SelectorView view;
        openSelectorFromTheDialog([&](TAxCtl* selector, TAFForm*) {
            for (int row = 0; row < selector->LB->count(); ++row)
                view.lines << selector->LB->item(row)->text();
            selector->show();
            auto* reason = Control<QLabel>(selector, "LBEmpty");
            if (reason->isVisible()) view.emptyReason = reason->text();
            selector->hide();
        });
        return view;
    }

    QString prefix() const { return QString::fromStdString(env->Root() + "prefix"); }
    void writePrefixFile(const char* name, const std::string& bytes) {
        QDir().mkpath(prefix());
        env->Write(prefix().toStdString() + "/" + name, bytes);
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init() {
        env = std::make_unique<AppTestEnv>();
        dialogs = std::make_unique<ScriptedDialogs>();
        qunsetenv("FILTER_CFG_REGISTRY");
        qputenv("WINEPREFIX", prefix().toUtf8());
    }
    void cleanup() {
        if (env->windows.Frm) env->windows.Frm->DiscardAndClose();
        env.reset();
        dialogs.reset();
        qunsetenv("WINEPREFIX");
    }

    // The format line dialog stays above the main window; the selector it opens must stand
    // above the dialog, or the dialog looks frozen behind it.
    void theSelectorOpensAboveTheFormatLineDialogAndNoDialogHasMinMaxButtons() {
        writePrefixFile("system.reg", kMachineHeader + TypeLibKeys({"Viewer"}));
        start();
        bool checked = false;
        openSelectorFromTheDialog([&](TAxCtl* selector, TAFForm* afForm) {
            selector->show();
            QVERIFY(QTest::qWaitForWindowExposed(selector));
            QCOMPARE(selector->windowHandle()->transientParent(), afForm->windowHandle());
            QVERIFY(selector->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(!HasMinMaxButtons(selector));
            QVERIFY(!HasMinMaxButtons(afForm));
            QCOMPARE(afForm->windowHandle()->transientParent(), frm->windowHandle());
            selector->hide();
            checked = true;
        });
        QVERIFY(checked);
        // Opened from the grid the selector belongs to the main window again.
        QCOMPARE(frm->AxCtl->parentWidget(), frm);
        frm->AxCtl->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm->AxCtl));
        QCOMPARE(frm->AxCtl->windowHandle()->transientParent(), frm->windowHandle());
        QVERIFY(!HasMinMaxButtons(frm->AxCtl));
        frm->AxCtl->hide();
    }

    void theListSortsWithoutRegardToLetterCase() {
        writePrefixFile("system.reg",
                        kMachineHeader + TypeLibKeys({"beta", "Gamma", "alpha two", "Alpha", "delta"}));
        start();
        QCOMPARE(openSelector().lines, (QStringList{"Alpha", "alpha two", "beta", "delta", "Gamma"}));
    }

    // Libraries registered for the user alone (user.reg) are listed beside the machine's.
    void thePrefixGivesTheMachineAndTheUserRegistrations() {
        writePrefixFile("system.reg", kMachineHeader + TypeLibKeys({"Machine Control"}));
        writePrefixFile("user.reg", kUserHeader + TypeLibKeys({"User Control"}, 50));
        start();
        const SelectorView view = openSelector();
        QCOMPARE(view.lines, (QStringList{"Machine Control", "User Control"}));
        QCOMPARE(view.emptyReason, QString());
    }

    // The identifier in the grid is the document's text: in a Windows-1252 document its bytes
    // are decoded as such to find the library to preselect, and the chosen identifier goes back
    // into the document in the document's encoding, never as UTF-8 bytes among Windows-1252 ones.
    void theGridsIdentifierIsTextOfTheDocumentBothWays() {
        const std::string key = "[Software\\\\Classes\\\\TypeLib\\\\{CAF\xc3\x89-";
        writePrefixFile("system.reg", kMachineHeader + key + "1}\\\\1.0] 1\n@=\"Zeta\"\n" + key +
                                          "1}\\\\1.0\\\\0\\\\win32] 1\n@=\"C:\\\\z.tlb\"\n" + key +
                                          "2}\\\\1.0] 1\n@=\"Alpha\"\n" + key +
                                          "2}\\\\1.0\\\\0\\\\win32] 1\n@=\"C:\\\\a.tlb\"\n");
        frm = env->Start(
            env->Write(env->Doc(), "[X]\r\nFormat_ACTIVEX={CAF\xc9-1}\t\tcaf\xe9 control\r\n\r\n"));
        QVERIFY(frm);
        Click(frm, "X");
        FormatGrid* grid = Control<FormatGrid>(frm, "FS");
        QTRY_VERIFY(grid->isVisible());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->Model()->index(0, FormatLineModel::App)).center());
        QTRY_VERIFY(grid->ActiveEditor());
        auto* cell = dynamic_cast<ButtonLineEdit*>(grid->ActiveEditor()->parentWidget());
        QVERIFY(cell);

        QString preselected;
        dialogs->answerExec([&](QDialog* dialog) {
            auto* selector = qobject_cast<TAxCtl*>(dialog);
            if (!selector) return int(QDialog::Rejected);
            preselected = selector->LB->currentItem() ? selector->LB->currentItem()->text() : QString();
            selector->show();
            if (QTest::qWaitForWindowExposed(selector)) {
                QListWidgetItem* alpha = selector->LB->findItems("Alpha", Qt::MatchExactly).value(0);
                if (alpha)
                    QTest::mouseClick(selector->LB->viewport(), Qt::LeftButton, {},
                                      selector->LB->visualItemRect(alpha).center());
                QTest::mouseClick(Control<QPushButton>(selector, "OKButton"), Qt::LeftButton);
            }
            selector->hide();
            return selector->result();
        });
        QTest::mouseClick(cell->button(), Qt::LeftButton);
        QVERIFY2(dialogs->done(), qPrintable(dialogs->report()));
        QCOMPARE(preselected, QStringLiteral("Zeta"));

        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton);
        QCOMPARE(Key(env->Doc(), "X", "Format_ACTIVEX"),
                 std::string("{CAF\xc9-1}{CAF\xc9-2}\t\tcaf\xe9 control"));
    }

    void anEmptyListSaysWhy_data() {
        QTest::addColumn<QString>("systemReg");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no prefix") << QString() << QString("No Wine prefix was found");
        QTest::newRow("nothing registered")
            << QString("WINE REGISTRY Version 2\n\n[Software\\\\Classes\\\\CLSID\\\\{1}] 1\n@=\"x\"\n")
            << QString("No type libraries are registered");
    }
    void anEmptyListSaysWhy() {
        QFETCH(QString, systemReg);
        QFETCH(QString, reason);
        if (!systemReg.isEmpty()) writePrefixFile("system.reg", systemReg.toStdString());
        start();
        const SelectorView view = openSelector();
        QCOMPARE(view.lines, QStringList());
        QVERIFY2(view.emptyReason.startsWith(reason), qPrintable(view.emptyReason));
        QVERIFY2(view.emptyReason.contains(prefix()), qPrintable(view.emptyReason));
    }
};

QTEST_MAIN(ActivexSelectorWindowTest)
#include "tfrm_activex_selector_test.moc"
