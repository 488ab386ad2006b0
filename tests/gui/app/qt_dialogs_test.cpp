// SPDX-License-Identifier: MIT
// The Qt side of the Dialogs seam, driven as a user drives it: the folder browser's caption and
// title in one window, the font dialog's colour choice, the dialogs' frames, the file dialogs'
// filter texts and the files each entry lists, the refusal of a path whose folder does not
// exist, and the length of the proposed name.
#include "common/test_folder.h"
#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// Runs `drive` with the modal window that is open once the event loop of the code under test
// runs; whatever `drive` leaves open is cancelled, so a failed check never leaves a dialog up.
void WhenModal(std::function<void(QWidget*)> drive) {
    QTimer::singleShot(0, [drive] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        const auto cancel = qScopeGuard([modal] {
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
        });
        drive(modal);
    });
}

QStringList ListedNames(QFileDialog* dialog) {
    auto* list = dialog->findChild<QListView*>("listView");
    QStringList names;
    for (int row = 0; list && row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    names.sort();
    return names;
}

QWidgetList VisibleWindows() {
    QWidgetList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) shown << window;
    return shown;
}

void Click(QDialogButtonBox* box, QDialogButtonBox::StandardButton which) {
    QPushButton* button = box ? box->button(which) : nullptr;
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

Dialogs::FileRequest IniRequest(const QString& folder, const QString& name) {
    Dialogs::FileRequest request;
    request.title = "Save configuration";
    request.folder = folder;
    request.fileName = name;
    request.filter = QString::fromStdString(DialogFilter("Ini Files (*.ini)|*.ini|All Files (*.*)|*.*"));
    request.defaultSuffix = "ini";
    return request;
}

// Qt's file dialogs keep their history in the configuration folder the first of them saw, and
// write it as the application ends: so the whole run shares one folder and environment, made
// before the application and removed after it.
const TestFolder& RunFolder() {
    static const TestFolder folder;
    return folder;
}
const TestFolder& kMadeBeforeTheApplication = RunFolder();

} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The run's folder holds docs/ with three files and an empty folder, which the tests read.
    void initTestCase() {
        root_ = QFile::decodeName(RunFolder().Path().c_str());
        root_.chop(1);
        QDir(root_).mkpath("docs/sub");
        for (const char* name : {"docs/a.ini", "docs/README", "docs/b.txt"}) {
            QFile file(root_ + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void theFolderBrowserShowsItsCaptionAndTitleAndGivesTheFolder() {
        QString caption, title;
        bool editBox = false;
        QWidgetList windows;
        WhenModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            auto* label = modal->findChild<QLabel*>("BFDTitle");
            QVERIFY(label && label->isVisible());
            title = label->text();
            auto* folders = modal->findChild<QFileDialog*>("BFDFolders");
            QVERIFY(folders);
            // One window: the title and the folder chooser both inside it.
            windows = VisibleWindows();
            QCOMPARE(folders->window(), modal);
            QCOMPARE(label->window(), modal);
            auto* edit = folders->findChild<QLineEdit*>("fileNameEdit");
            editBox = edit && edit->isVisible();
            Click(folders->findChild<QDialogButtonBox*>("buttonBox"), QDialogButtonBox::Open);
        });
        const QString chosen =
            Dialogs::Instance().Folder(nullptr, "Select folder", "Please select TCC path", root_ + "/docs");
        QCOMPARE(windows.size(), 1);
        QCOMPARE(caption, QString("Select folder"));
        QCOMPARE(title, QString("Please select TCC path"));
        QVERIFY(editBox);
        QCOMPARE(chosen, root_ + "/docs");

        WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(Dialogs::Instance().Folder(nullptr, "Select folder", "Please select TCC path", root_),
                 QString());
    }

    // The font dialog is one window with a colour choice beside the fonts. It starts at the
    // colour given; a colour the user picks comes back, one left alone does not.
    void theFontDialogOffersAColourBesideTheFont() {
        int windows = 0;
        QString caption;
        WhenModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            windows = int(VisibleWindows().size());
            auto* fonts = modal->findChild<QFontDialog*>("FDFont");
            QVERIFY(fonts);
            QCOMPARE(fonts->window(), modal);
            fonts->setCurrentFont(QFont("DejaVu Serif", 14));
            QTimer::singleShot(0, [] {
                auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                QVERIFY(picker);
                QCOMPARE(picker->currentColor(), QColor(255, 0, 0));
                picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
                Click(picker->findChild<QDialogButtonBox*>(), QDialogButtonBox::Ok);
            });
            QTest::mouseClick(modal->findChild<QPushButton*>("FDColour"), Qt::LeftButton);
            Click(modal->findChild<QDialogButtonBox*>("FDButtons"), QDialogButtonBox::Ok);
        });
        const auto picked =
            Dialogs::Instance().Font(nullptr, QFont("DejaVu Sans", 10), QColor(255, 0, 0), "Font");
        QCOMPARE(caption, QString("Font"));
        QCOMPARE(windows, 1);
        QVERIFY(picked);
        QCOMPARE(picked->font.family(), QString("DejaVu Serif"));
        QCOMPARE(picked->font.pointSize(), 14);
        QCOMPARE(picked->colour, std::optional<QColor>(QColor(0x12, 0x34, 0x56)));

        WhenModal([](QWidget* modal) {
            Click(modal->findChild<QDialogButtonBox*>("FDButtons"), QDialogButtonBox::Ok);
        });
        const auto untouched =
            Dialogs::Instance().Font(nullptr, QFont("DejaVu Sans", 10), QColor(255, 0, 0), "Font");
        QVERIFY(untouched);
        // A font left alone comes back as it was given: Qt's chooser would pick the first style
        // of the family it lists (an oblique one for DejaVu Sans), a change nobody asked for.
        QCOMPARE(untouched->font, QFont("DejaVu Sans", 10));
        QCOMPARE(untouched->colour, std::nullopt);

        WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(!Dialogs::Instance().Font(nullptr, QFont("DejaVu Sans", 10), QColor(), "Font"));
    }

    // Under a window manager every dialog stands on the window that opened it, above it also
    // when that window stays on top (as the format line dialog does), and offers no minimise
    // or maximise buttons.
    void eachDialogIsTransientForItsOwnerWithoutMinMaxButtons_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("onTop");
        for (const char* kind : {"message", "open file", "folder", "font"}) {
            QTest::addRow("%s", kind) << QString(kind) << false;
            QTest::addRow("%s over a window on top", kind) << QString(kind) << true;
        }
    }
    void eachDialogIsTransientForItsOwnerWithoutMinMaxButtons() {
        QFETCH(QString, kind);
        QFETCH(bool, onTop);
        QWidget owner(nullptr, onTop ? Qt::Window | Qt::WindowStaysOnTopHint : Qt::Window);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QWindow* transientParent = nullptr;
        Qt::WindowFlags flags;
        WhenModal([&](QWidget* modal) {
            QVERIFY(modal->windowHandle());
            transientParent = modal->windowHandle()->transientParent();
            flags = modal->windowHandle()->flags();
        });
        Dialogs& dialogs = Dialogs::Instance();
        if (kind == "message")
            dialogs.Message(&owner, "Caption", "Text", Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
        else if (kind == "open file")
            dialogs.OpenFile(&owner, IniRequest(root_ + "/docs", QString()));
        else if (kind == "folder")
            dialogs.Folder(&owner, "Select folder", "Please select TCC path", root_);
        else
            dialogs.Font(&owner, QFont(), QColor(), "Font");
        QCOMPARE(transientParent, owner.windowHandle());
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowStaysOnTopHint), onTop);
    }

    // "All Files (*.*)" reads as written and lists names without a dot as well.
    void eachFilterEntryShowsItsTextAndListsItsFiles() {
        QStringList shown, iniFiles, allFiles;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            QVERIFY(types);
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
            QTRY_VERIFY(ListedNames(dialog).contains("a.ini"));
            iniFiles = ListedNames(dialog);
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(types->currentIndex(), 1);
            QTRY_VERIFY(ListedNames(dialog).contains("README"));
            allFiles = ListedNames(dialog);
        });
        QCOMPARE(Dialogs::Instance().OpenFile(nullptr, IniRequest(root_ + "/docs", QString())), QString());
        QCOMPARE(shown, (QStringList{"Ini Files (*.ini)", "All Files (*.*)"}));
        QCOMPARE(iniFiles, (QStringList{"a.ini", "sub"}));
        QCOMPARE(allFiles, (QStringList{"README", "a.ini", "b.txt", "sub"}));
    }

    // A path in a missing folder is refused with a message and the dialog stays open; a path in
    // an existing folder is taken, the file itself need not exist.
    void onlyAPathWhoseFolderExistsIsTaken_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("open") << false;
    }
    void onlyAPathWhoseFolderExistsIsTaken() {
        QFETCH(bool, save);
        QString warning;
        bool stayedOpen = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            QVERIFY(name && buttons);
            const auto accept = save ? QDialogButtonBox::Save : QDialogButtonBox::Open;
            name->setText(root_ + "/missing/new.ini");
            QTimer::singleShot(0, [&warning] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                warning = box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            Click(buttons, accept);
            stayedOpen = dialog->isVisible();
            name->setText(root_ + "/docs/new.ini");
            Click(buttons, accept);
        });
        const Dialogs::FileRequest request = IniRequest(root_ + "/docs", "proposed.ini");
        const QString chosen = save ? Dialogs::Instance().SaveFile(nullptr, request)
                                    : Dialogs::Instance().OpenFile(nullptr, request);
        QVERIFY(stayedOpen);
        QVERIFY2(warning.contains("does not exist"), qPrintable(warning));
        QCOMPARE(chosen, root_ + "/docs/new.ini");
    }

    void aLongProposedNameShowsItsFirst1023Bytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QString(1500, 'n') << QString(1023, 'n');
        // A two-byte character that would straddle the limit is left out whole.
        QTest::newRow("two-byte characters") << QString(750, QChar(0xE4)) << QString(511, QChar(0xE4));
        QTest::newRow("short") << QString("short.ini") << QString("short.ini");
    }
    void aLongProposedNameShowsItsFirst1023Bytes() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QString inBox;
        WhenModal([&](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            inBox = edit->text();
        });
        QCOMPARE(Dialogs::Instance().OpenFile(nullptr, IniRequest(root_ + "/docs", name)), QString());
        QCOMPARE(inBox, shown);
    }

private:
    QString root_;
};

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
