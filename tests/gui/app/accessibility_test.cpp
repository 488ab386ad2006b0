// SPDX-License-Identifier: MIT
// What a screen reader finds in the windows: every control that takes the focus, on every page
// of the main window and in the format line dialog, has a name of its own, and the controls
// that hold a value are named by what they hold, never by the value.
#include "app_test_env.h"
#include "editing/format_grid.h"
#include "editing/format_line_dialog.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"

#include <QAccessible>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

bool HasLetter(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// The title of the group box around `object`: the name Qt falls back on for a control that
// nothing names, which says where the control is but not what it is.
QString GroupTitleAround(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    const auto* box = widget ? qobject_cast<const QGroupBox*>(widget->parentWidget()) : nullptr;
    return box ? box->title() : QString();
}

// A name tells a control apart when it has a letter, and is neither the control's value nor
// the title of the group it sits in. A name given to the widget itself is one on purpose.
bool TellsApart(const QString& name, QAccessibleInterface* control) {
    const auto* widget = qobject_cast<const QWidget*>(control->object());
    if (widget && !widget->accessibleName().isEmpty() && name == widget->accessibleName())
        return HasLetter(name);
    const QString value = control->text(QAccessible::Value);
    return HasLetter(name) && (value.isEmpty() || name != value) &&
           name != GroupTitleAround(control->object());
}

// The name a screen reader speaks for `control`: its own, or that of the label it is labelled
// by (how combo boxes are announced on Linux, where their own name is their value).
QString SpokenName(QAccessibleInterface* control) {
    const QString own = control->text(QAccessible::Name);
    if (TellsApart(own, control)) return own;
    for (const auto& [label, relation] : control->relations(QAccessible::Label)) {
        if (qobject_cast<const QGroupBox*>(label->object())) continue;
        const QString text = label->text(QAccessible::Name);
        if (TellsApart(text, control)) return text;
    }
    return QString();
}

QString Describe(QAccessibleInterface* control) {
    const QObject* object = control->object();
    const QString name = object ? object->objectName() : QString();
    return QStringLiteral("%1 (role %2, name \"%3\", value \"%4\")")
        .arg(name.isEmpty() ? QStringLiteral("<unnamed object>") : name)
        .arg(int(control->role()))
        .arg(control->text(QAccessible::Name), control->text(QAccessible::Value));
}

// Walks the accessibility tree below `node` and lists every visible focusable control that has
// no spoken name.
void FindNameless(QAccessibleInterface* node, QStringList& nameless, int depth = 0) {
    QVERIFY2(depth < 40, "the accessibility tree is deeper than any window of ours");
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible) continue;
        if (child->state().focusable && SpokenName(child).isEmpty()) nameless << Describe(child);
        FindNameless(child, nameless, depth + 1);
    }
}

QStringList NamelessIn(QWidget* window) {
    QStringList nameless;
    FindNameless(QAccessible::queryAccessibleInterface(window), nameless);
    return nameless;
}

QString SpokenNameOf(QObject* control) {
    return SpokenName(QAccessible::queryAccessibleInterface(control));
}

void ClickTab(QTabWidget* tabs, QWidget* page) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    QTRY_VERIFY(page->isVisible());
}

// A group with two format lines, so that the grid has rows, cells and check cells.
const char* const kGroupWithLines = "[PDF]\r\n"
                                    "Format_TXT=pdftotext.exe\t%fn% -\tText\r\n"
                                    "Format_HTML=pdftohtml.exe\t%fn%\tHTML\r\n"
                                    "\r\n";

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppTestEnv> env;
    std::unique_ptr<ScriptedDialogs> dialogs;

private Q_SLOTS:
    void init() {
        env = std::make_unique<AppTestEnv>();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup() {
        env.reset();
        dialogs.reset();
    }

    // Each view the tool bar and the list lead to, and each tab of it, as a user reaches them.
    void everyFocusableControlOfEveryPageHasAName() {
        TFrm* frm = env->Start(env->Write(env->Doc(), kGroupWithLines));
        QVERIFY(frm);
        auto* tabs = Control<QTabWidget>(frm, "PC");
        const auto check = [&](const char* page) {
            const QStringList nameless = NamelessIn(frm);
            QVERIFY2(nameless.isEmpty(),
                     qPrintable(QStringLiteral("on the page %1 without a name:\n  %2")
                                    .arg(QString::fromLatin1(page), nameless.join("\n  "))));
        };

        check("Common");
        ClickTab(tabs, Control<QWidget>(frm, "AdvCommon"));
        check("Advanced (common)");
        QTest::mouseClick(frm->ETS, Qt::LeftButton);
        QTRY_VERIFY(Control<QWidget>(frm, "EditThumb")->isVisible());
        check("Thumbnail Settings");
        Click(frm, "PDF");
        QTRY_VERIFY(Control<QWidget>(frm, "EditExt")->isVisible());
        QCOMPARE(Control<FormatGrid>(frm, "FS")->Model()->rowCount(), 2);
        check("General (group)");
        ClickTab(tabs, Control<QWidget>(frm, "AdvExt"));
        check("Advanced (group)");
        QTest::mouseClick(frm->NB, Qt::LeftButton);
        QTRY_VERIFY(Control<QWidget>(frm, "EditExt")->isVisible());
        check("New group");
        QVERIFY2(dialogs->done(), qPrintable(dialogs->report()));
    }

    // The format line dialog, opened by a double click on a line of the grid.
    void everyFocusableControlOfTheFormatLineDialogHasAName() {
        TFrm* frm = env->Start(env->Write(env->Doc(), kGroupWithLines));
        QVERIFY(frm);
        Click(frm, "PDF");
        FormatGrid* grid = Control<FormatGrid>(frm, "FS");
        QTRY_VERIFY(grid->isVisible());
        QStringList nameless{QStringLiteral("the dialog was not opened")};
        dialogs->answerExec([&](QDialog* dialog) {
            auto* form = qobject_cast<TAFForm*>(dialog);
            if (!form) return int(QDialog::Rejected);
            form->show();
            if (QTest::qWaitForWindowExposed(form)) nameless = NamelessIn(form);
            form->hide();
            return int(QDialog::Rejected);
        });
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->Model()->index(0, FormatLineModel::Desc)).center());
        QVERIFY2(dialogs->done(), qPrintable(dialogs->report()));
        QVERIFY2(nameless.isEmpty(), qPrintable("without a name:\n  " + nameless.join("\n  ")));
    }

    // The controls whose name would otherwise be what they hold: the lists, the grid, the font
    // buttons (whose caption is the font) and the spin boxes keep one name whatever they show.
    void controlsAreNamedByWhatTheyHoldNotByTheirValue() {
        TFrm* frm = env->Start(env->Write(env->Doc(), kSmallConfig));
        QVERIFY(frm);
        struct Case {
            const char* control;
            QString name;
        };
        const Case cases[] = {
            {"LV", "Groups"},
            {"VF", "Text viewer Font"},
            {"DT", "Default timeout for applications is"},
        };
        for (const Case& c : cases)
            QCOMPARE(SpokenNameOf(Control<QWidget>(frm, c.control)), c.name);

        Click(frm, "PDF");
        QTRY_VERIFY(Control<QWidget>(frm, "EditExt")->isVisible());
        auto* hs = Control<QSpinBox>(frm, "HS");
        const QString before = SpokenNameOf(hs);
        QCOMPARE(before, QStringLiteral("Header Size"));
        QCOMPARE(SpokenNameOf(Control<QWidget>(frm, "FS")), QStringLiteral("Format lines"));
        Click(frm, "DOC|RTF");
        QTRY_COMPARE(hs->value(), 2048);
        QCOMPARE(SpokenNameOf(hs), before);
    }

    // Each item of the File menu has a mnemonic, and its caption reads as before.
    void theFileMenuItemsHaveMnemonics() {
        TFrm* frm = env->Start();
        QVERIFY(frm);
        auto* file = Control<QMenu>(frm, "File1");
        const QStringList shown = {"Open configuration...",
                                   "Open Recent",
                                   "Save Configuration",
                                   "Save Configuration As...",
                                   "Show changes...",
                                   "Restore backup...",
                                   "Exit"};
        QStringList captions, mnemonics;
        for (QAction* item : file->actions()) {
            if (item->isSeparator()) continue;
            QString caption = item->text();
            const int amp = int(caption.indexOf(u'&'));
            if (amp >= 0 && amp + 1 < caption.size()) mnemonics << caption.mid(amp + 1, 1).toLower();
            captions << caption.remove(u'&');
        }
        QCOMPARE(captions, shown);
        QCOMPARE(mnemonics.size(), shown.size());
        // Each mnemonic picks one item.
        QCOMPARE(QSet<QString>(mnemonics.begin(), mnemonics.end()).size(), mnemonics.size());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
