// SPDX-License-Identifier: MIT
// The tool in another language: the German translation, loaded as a German user's start loads
// it, leaves no text of the translated windows in English, and Qt's own texts follow it.
#include "app/app_windows.h"
#include "app_test_env.h"
#include "editing/activex_selector.h"
#include "editing/description_popup.h"
#include "editing/format_line_dialog.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "harness/tcustomthumb.h"
#include "harness/tpreviewfrm.h"
#include "qt_adapters/translations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

// The parts of the run whose every text is translated, by objectName, looked up in all its
// windows; the main window "Frm" holds its pages, menus, tool bar and list.
const char* const kTranslatedParts[] = {"Frm", "AFForm", "AxCtl", "PreviewFrm", "CustomThumb", "FS", "LV"};

// Texts that read the same in German, and names that stay as they are in every language.
const QStringList kSameInGerman = {"OK", "Format", "Standard", "Status", "HTML", "TXT", "px"};
// Controls whose caption is a value of the document (the font buttons show the font's name).
const QStringList kDocumentValues = {"VF", "VFT"};

bool HasLetter(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// Every text `root` shows, keyed by where it shows it: the titles, captions, labels, items,
// column headers, tool tips and accessible names of it and of everything in it.
QMap<QString, QString> ShownTexts(QObject* root, const QString& path = QString()) {
    QMap<QString, QString> texts;
    const auto add = [&](const QString& what, const QString& text) {
        if (HasLetter(text)) texts.insert(path + u':' + what, text);
    };
    if (auto* widget = qobject_cast<QWidget*>(root)) {
        if (widget->isWindow()) add("title", widget->windowTitle());
        add("tooltip", widget->toolTip());
        add("accessible", widget->accessibleName());
    }
    if (auto* label = qobject_cast<QLabel*>(root)) add("text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(root);
        button && !kDocumentValues.contains(button->objectName()))
        add("text", button->text());
    if (auto* box = qobject_cast<QGroupBox*>(root)) add("title", box->title());
    if (auto* menu = qobject_cast<QMenu*>(root)) add("title", menu->title());
    if (auto* action = qobject_cast<QAction*>(root)) {
        add("text", action->text());
        add("tooltip", action->toolTip());
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(root))
        for (int i = 0; i < tabs->count(); ++i)
            add("tab" + QString::number(i), tabs->tabText(i));
    if (auto* list = qobject_cast<QComboBox*>(root))
        for (int i = 0; i < list->count(); ++i)
            add("item" + QString::number(i), list->itemText(i));
    if (auto* view = qobject_cast<QAbstractItemView*>(root); view && view->model())
        for (int column = 0; column < view->model()->columnCount(); ++column)
            add("column" + QString::number(column),
                view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    const QObjectList children = root->children();
    for (int i = 0; i < children.size(); ++i) {
        QObject* child = children[i];
        const QString name = child->objectName().isEmpty() ? QString::number(i) : child->objectName();
        texts.insert(ShownTexts(child, path + u'/' + name));
    }
    return texts;
}

// The plugin's preview and custom thumbnail windows, as the plugin host makes them in its run.
struct HostWindows {
    TPreviewFrm PreviewFrm;
    TCustomThumb CustomThumb;
};

QObject* FindPart(const AppWindows& windows, HostWindows& host, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (QObject* window :
         std::initializer_list<QObject*>{windows.Frm.get(), windows.AFForm.get(), windows.AxCtl.get(),
                                         &host.PreviewFrm, &host.CustomThumb, windows.Form1.get()}) {
        if (window->objectName() == wanted) return window;
        if (QObject* part = window->findChild<QObject*>(wanted)) return part;
    }
    return nullptr;
}

// The texts of the translated parts of a fresh run.
QMap<QString, QString> TextsOfARun(AppTestEnv& env) {
    QMap<QString, QString> texts;
    if (!env.Start(env.Write(env.Doc(), kSmallConfig))) return texts;
    HostWindows host;
    for (const char* name : kTranslatedParts) {
        QObject* part = FindPart(env.windows, host, name);
        if (!part) {
            texts.insert(QStringLiteral("missing part"), QString::fromLatin1(name));
            continue;
        }
        texts.insert(ShownTexts(part, QString::fromLatin1(name)));
    }
    env.windows.Reset();
    return texts;
}

void RemoveTranslations() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppTestEnv> env;
    std::unique_ptr<ScriptedDialogs> dialogs;

private Q_SLOTS:
    void init() {
        env = std::make_unique<AppTestEnv>();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup() {
        RemoveTranslations();
        env.reset();
        dialogs.reset();
    }

    // The same windows built in English and in German: every text that reads the same in both
    // is one the German file lacks (or one of the few that German shares).
    void aGermanRunLeavesNoTextInEnglish() {
        const QMap<QString, QString> english = TextsOfARun(*env);
        QVERIFY(!english.contains("missing part"));
        QVERIFY(english.size() > 60);

        const QStringList installed = InstallTranslations(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY2(installed.size() == 2 && installed.first().endsWith("filter_cfg_de.qm") &&
                     installed.last().endsWith("qtbase_de.qm"),
                 qPrintable(installed.join(", ")));
        const QMap<QString, QString> german = TextsOfARun(*env);

        QCOMPARE(german.keys(), english.keys());
        QStringList inEnglish;
        for (auto it = english.cbegin(); it != english.cend(); ++it)
            if (german.value(it.key()) == it.value() && !kSameInGerman.contains(it.value()))
                inEnglish << it.key() + " \"" + it.value() + '"';
        // The whole list, which a failure message would cut short.
        if (!inEnglish.isEmpty()) qWarning().noquote() << "left in English:\n  " + inEnglish.join("\n  ");
        QVERIFY2(inEnglish.isEmpty(),
                 qPrintable(QString::number(inEnglish.size()) + " texts left in English"));
        QVERIFY2(dialogs->done(), qPrintable(dialogs->report()));
    }

    // A message put together from a translated sentence and paths keeps each path byte for byte,
    // even one that holds what reads like a placeholder; in both languages.
    void aMessageKeepsItsPathsAsTheyAre() {
        const QString folder = QString::fromStdString(env->Root()) + "docs/a%2b%1";
        QVERIFY(QDir().mkpath(folder));
        // A file where the backup folder would go: the first save cannot make its backup.
        env->Write(folder.toStdString() + "/Cfg_Backup", "");
        const std::string document = env->Write(folder.toStdString() + "/listfilter.ini", kSmallConfig);
        const QString backups = folder + "/Cfg_Backup";
        const QString shownDocument = QString::fromStdString(document);
        // The window's message holds the document's path and the reason, which holds another.
        const struct {
            bool german;
            QString expected;
        } cases[] = {{false, "No backup copy of " + shownDocument + " was made:\ncannot create the folder " +
                                 backups + ": "},
                     {true, "Von " + shownDocument + " wurde keine Sicherungskopie angelegt:\nder Ordner " +
                                backups + " kann nicht angelegt werden: "}};
        for (const auto& c : cases) {
            if (c.german) InstallTranslations(QLocale(QLocale::German, QLocale::Germany));
            TFrm* frm = env->Start(document);
            QVERIFY(frm);
            dialogs->answerMessage(Dialogs::Answer::Ok);
            QTest::keyClick(frm, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(dialogs->done(), qPrintable(dialogs->report()));
            const QString shown = dialogs->messages.last().text;
            QVERIFY2(shown.contains(c.expected), qPrintable(shown));
            env->windows.Reset();
        }
    }

    // Qt's own dialogs follow the language; a user who reads English first gets no translation,
    // even when another language of theirs has one.
    void qtsOwnTextsFollowAndEnglishNeedsNone() {
        QVERIFY(InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates)).isEmpty());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(InstallTranslations(QLocale(QLocale::German, QLocale::Austria)).size(), 2);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
