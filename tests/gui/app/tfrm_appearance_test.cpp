// SPDX-License-Identifier: MIT
// How the windows look and where they open: the grid's "Type" band, windows centred on the
// screen, the font buttons' captions and fonts, the status bar's texts under the pointer, and
// the font values a store writes.
#include "app/group_list.h"
#include "app/group_pages.h"
#include "app/text_bridge.h"
#include "app_test_env.h"
#include "editing/activex_selector.h"
#include "editing/format_grid.h"
#include "editing/format_line_dialog.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "harness/text_thumbnail.h"
#include "support/ini_profile.h"

#include <QEnterEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace {

// How far the window's frame is from the centre of its screen's available area.
int OffCentre(const QWidget* window) {
    const QPoint off = window->frameGeometry().center() - window->screen()->availableGeometry().center();
    return off.manhattanLength();
}

// The face name and the size field of a stored font value.
std::pair<std::string, std::string> FaceAndSize(const std::string& value) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t comma; (comma = value.find(',', from)) != std::string::npos; from = comma + 1)
        fields.push_back(value.substr(from, comma - from));
    fields.push_back(value.substr(from));
    if (fields.size() != 7) return {"<not a font value: " + value + ">", ""};
    return {fields[0], fields[4]};
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's picture of its window (the README's, the package test's) shows the window
    // as a user sees it once it is up: with its tool bar's icons.
    void theProgramsScreenshotShowsTheToolBarsIcons() {
        AppTestEnv env;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        const QString shot = QString::fromStdString(env.Root() + "shot.png");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FILTER_CFG_SCREENSHOT", shot);
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(env.Root() + "run"));
        environment.insert("XDG_STATE_HOME", QString::fromStdString(env.Root() + "state"));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(env.Root() + "cfg"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(FC_PROGRAM, {QString::fromStdString(doc)});
        QVERIFY(program.waitForFinished(30000));
        const QImage image = QImage(shot).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        // The "New group" icon is somewhere in the picture: its opaque pixels, as they are.
        const QImage icon = QApplication::style()
                                ->standardIcon(QStyle::SP_FileIcon)
                                .pixmap(16, 16)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        const auto at = [&](int x, int y) {
            for (int iy = 0; iy < icon.height(); ++iy)
                for (int ix = 0; ix < icon.width(); ++ix)
                    if (qAlpha(icon.pixel(ix, iy)) == 255 &&
                        icon.pixel(ix, iy) != image.pixel(x + ix, y + iy))
                        return false;
            return true;
        };
        bool found = false;
        for (int y = 0; y + icon.height() <= std::min(image.height(), 80) && !found; ++y)
            for (int x = 0; x + icon.width() <= image.width() && !found; ++x)
                found = at(x, y);
        QVERIFY(found);
    }

    void textsAndPlacements() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        TFrm* frm = env.Start(env.Write(env.Doc(), kSmallConfig));
        QVERIFY(frm);
        Click(frm, "PDF");
        QTRY_VERIFY(Control<FormatGrid>(frm, "FS")->isVisible());
        auto* header = dynamic_cast<FormatHeader*>(Control<FormatGrid>(frm, "FS")->header());
        QVERIFY(header);
        const QRect band = header->BandRect();
        const QRect firstColumn(header->sectionViewportPosition(0), 0, header->sectionSize(0),
                                header->height());
        QStringList tipped;
        for (QToolButton* button : {frm->OB, frm->SaveCfg, frm->ExitB, frm->EGS, frm->ETS, frm->NB, frm->DE})
            if (!button->statusTip().isEmpty()) tipped << button->objectName();
        const bool mainCentred = OffCentre(frm) <= 2;
        // The dialogs open centred on the screen even when the main window is not.
        frm->move(0, 0);
        for (QWidget* dialog : {static_cast<QWidget*>(env.windows.AFForm.get()),
                                static_cast<QWidget*>(env.windows.AxCtl.get())}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
        }

        const struct {
            const char* what;
            QVariant actual, expected;
        } rows[] = {
            {"the grid's band caption", header->BandCaption(), QString("Type")},
            {"the band spans every column", band.width(), header->viewport()->width()},
            {"the band lies above the column headers",
             band.top() == 0 && band.bottom() < header->height() - 1, true},
            {"the column headers lie below the band", firstColumn.height() > band.height(), true},
            {"the first column header's caption", header->model()->headerData(0, Qt::Horizontal),
             QString("Default")},
            {"main window centred on its screen", mainCentred, true},
            {"format line dialog centred on the main window's screen",
             OffCentre(env.windows.AFForm.get()) <= 2, true},
            {"ActiveX selector centred on the main window's screen", OffCentre(env.windows.AxCtl.get()) <= 2,
             true},
            {"dialogs open on the main window's screen", env.windows.AxCtl->screen() == frm->screen(), true},
            {"VF caption", Control<QPushButton>(frm, "VF")->text(), QString("Courier New")},
            {"VF shows its caption in its font", Control<QPushButton>(frm, "VF")->font().family(),
             QString("Courier New")},
            {"VFT caption", Control<QPushButton>(frm, "VFT")->text(), QString("Courier New")},
            {"VFT shows its caption in its font", Control<QPushButton>(frm, "VFT")->font().family(),
             QString("Courier New")},
            {"VFT font size", Control<QPushButton>(frm, "VFT")->font().pointSize(), 8},
            {"tool buttons with a status tip", tipped.join(", "), QString()},
        };
        QStringList wrong;
        for (const auto& row : rows)
            if (row.actual != row.expected)
                wrong << QString("%1: \"%2\" instead of \"%3\"")
                             .arg(row.what, row.actual.toString(), row.expected.toString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        env.windows.AFForm->hide();
        env.windows.AxCtl->hide();
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // Opening a group never changes the window's size, however long its name: the settings
    // box's caption gives up the middle of the name instead.
    void longGroupNamesLeaveTheWindowsSizeAlone() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const QString extensions = QStringLiteral("ABCDEFGH|").repeated(29);
        const QStringList names = {extensions.left(99), extensions.left(255), "PDF"};
        std::string doc;
        for (const QString& name : names)
            doc += "[" + name.toStdString() + "]\r\nFormat_TXT=a\r\n\r\n";
        TFrm* frm = env.Start(env.Write(env.Doc(), doc));
        QVERIFY(frm);
        const QSize size = frm->size();
        for (const QString& name : names) {
            Click(frm, name);
            QCOMPARE(Control<QLineEdit>(frm, "Ext")->text(), name);
            // Layout requests are posted: let the window act on them before looking.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(frm->size(), size);
            QVERIFY2(frm->minimumSizeHint().width() <= size.width(),
                     qPrintable(QString::number(frm->minimumSizeHint().width())));
            // The caption keeps its whole text and draws what fits, the middle given up.
            auto* box = dynamic_cast<ElidedTitleBox*>(Control<QGroupBox>(frm, "GenE"));
            QVERIFY(box);
            const QString caption = "General settings for Group [" + name + "]";
            QCOMPARE(box->title(), caption);
            const QString shown = box->ShownTitle();
            if (name == "PDF") {
                QCOMPARE(shown, caption);
            } else {
                QVERIFY2(shown.startsWith("General settings for Group [AB") && shown.endsWith("]") &&
                             shown.contains(QChar(0x2026)),
                         qPrintable(shown));
                QStyleOptionGroupBox option;
                option.initFrom(box);
                option.text = shown;
                option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
                const QRect label =
                    box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
                QVERIFY2(box->rect().contains(label), qPrintable(shown));
            }
        }
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // The pointer on a tool button or a menu item leaves the progress and result texts alone.
    void theStatusBarKeepsItsTextUnderThePointer() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton, {}, QPoint(4, frm->SaveCfg->height() / 2));
        const QString saved = QString::fromStdString(doc) + " saved";
        QCOMPARE(frm->SB->currentMessage(), saved);

        for (QToolButton* button :
             {frm->OB, frm->SaveCfg, frm->ExitB, frm->EGS, frm->ETS, frm->NB, frm->DE}) {
            QTest::mouseMove(button);
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(button, &enter);
            QCOMPARE(frm->SB->currentMessage(), saved);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
            QCOMPARE(frm->SB->currentMessage(), saved);
        }
        // The File menu opened from the menu bar, as the user opens it.
        QMenuBar* bar = frm->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(frm->File1->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(frm->File1));
        // The item under the pointer becomes the active one, which is what the pointer does.
        for (QAction* action : {frm->Openconfiguration1, frm->SaveConfiguration1, frm->Exit1}) {
            frm->File1->setActiveAction(action);
            QCOMPARE(frm->SB->currentMessage(), saved);
        }
        frm->File1->hide();
        QCOMPARE(frm->SB->currentMessage(), saved);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
    }

    // Without a usable font key a button holds the window's own font (or the face the key
    // names alone), and the store writes a font value with a face name.
    void aStoreWritesAFaceNameForEveryFontKey_data() {
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("face");
        const QString window = QFontInfo(QApplication::font()).family();
        QTest::newRow("no key") << ""
                                << "Default" << window;
        QTest::newRow("malformed") << "TextViewerFont=Arial,1\r\n" << window << window;
        QTest::newRow("empty face") << "TextViewerFont=,1,0,-11,8,0,0\r\n" << window << window;
        QTest::newRow("a face name alone") << "TextViewerFont=Arial\r\n"
                                           << "Arial"
                                           << "Arial";
    }
    void aStoreWritesAFaceNameForEveryFontKey() {
        QFETCH(QString, general);
        QFETCH(QString, caption);
        QFETCH(QString, face);
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc =
            env.Write(env.Doc(), "[General]\r\n" + general.toStdString() + "[PDF]\r\nk=1\r\n");
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QCOMPARE(Control<QPushButton>(frm, "VF")->text(), caption);
        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton, {}, QPoint(4, frm->SaveCfg->height() / 2));
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));
        QCOMPARE(QString::fromStdString(FaceAndSize(Key(doc, "General", "TextViewerFont")).first), face);
        QCOMPARE(QString::fromStdString(FaceAndSize(Key(doc, "Thumbnails", "TextViewerFontThumbnail")).first),
                 QFontInfo(QApplication::font()).family());
    }

    // A size between whole points is stored in whole points, and the button, RE and the drawn
    // example all show that one size.
    void aChosenSizeIsRoundedOnceForTheButtonTheTextAndTheExample() {
        AppTestEnv env;
        ScriptedDialogs dialogs;
        const std::string doc = env.Write(env.Doc(), kSmallConfig);
        TFrm* frm = env.Start(doc);
        QVERIFY(frm);
        QTest::mouseClick(frm->ETS, Qt::LeftButton, {}, QPoint(4, frm->ETS->height() / 2));
        QTRY_VERIFY(Control<QPushButton>(frm, "VFT")->isVisible());
        QFont chosen("DejaVu Sans");
        chosen.setPointSizeF(10.5);
        dialogs.answerFont(chosen);
        QTest::mouseClick(Control<QPushButton>(frm, "VFT"), Qt::LeftButton);
        QVERIFY2(dialogs.done(), qPrintable(dialogs.report()));

        const qreal stored = frm->CollectCommon().VFT.Size;
        QVERIFY(stored == 10 || stored == 11);
        QCOMPARE(Control<QTextEdit>(frm, "RE")->font().pointSizeF(), stored);
        QCOMPARE(Control<QPushButton>(frm, "VFT")->font().pointSizeF(), stored);
        QCOMPARE(TextThumbnailFont(frm->CollectCommon().VFT, frm->Codec()).pointSizeF(),
                 Control<QTextEdit>(frm, "RE")->font().pointSizeF());
        QCOMPARE(TextThumbnailFont(frm->CollectCommon().VFT, frm->Codec()).family(),
                 Control<QTextEdit>(frm, "RE")->font().family());

        QTest::mouseClick(frm->SaveCfg, Qt::LeftButton, {}, QPoint(4, frm->SaveCfg->height() / 2));
        const auto [face, size] = FaceAndSize(Key(doc, "Thumbnails", "TextViewerFontThumbnail"));
        QCOMPARE(QString::fromStdString(face), QString("DejaVu Sans"));
        QCOMPARE(QString::fromStdString(size), QString::number(stored));
    }
};

QTEST_MAIN(AppearanceTest)
#include "tfrm_appearance_test.moc"
