/*
 * Provides the application's dialogs through Qt's standard message, file, folder and font dialogs,
 * each run modally until the user closes it. Dialogs::instance gives the implementation set by
 * install when there is one, else a single QtDialogs built on first use. Passing null to install
 * returns to the Qt one. Open and save share one file-dialog builder and differ only in its accept
 * mode.
 */
#include "platform/qt/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public Dialogs {
public:
    Answer message(QWidget* owner, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        QMessageBox box(owner);
        // An empty caption falls back to the application's display name, so every box has a title.
        box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
        box.setText(text);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        // exec blocks until the box closes, and its result is mapped back onto the caller's
        // answers.
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        // The Ok button, and any way out that matches no branch above, lands here: Ok for an
        // Ok-only box, else Cancel, so a box closed without a choice reads as cancelled.
        default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
    }

    QString openFile(QWidget* owner, const FileRequest& r) override { return runFile(owner, r, false); }
    QString saveFile(QWidget* owner, const FileRequest& r) override { return runFile(owner, r, true); }

    QString folder(QWidget* owner, const QString& title, const QString& start) override {
        return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    }

    // Nothing when the user cancels, so the caller can keep its initial font.
    std::optional<QFont> font(QWidget* owner, const QFont& initial, const QString& title) override {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, initial, owner, title);
        if (!ok) return std::nullopt;
        return f;
    }

    int exec(QDialog* dialog) override { return dialog->exec(); }

private:
    // AnyFile mode lets an open dialog accept a name that does not exist yet. Only the first
    // selected path is returned.
    static QString runFile(QWidget* owner, const FileRequest& r, bool save) {
        QFileDialog dlg(owner, r.title);
        dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setNameFilter(r.filter);
        if (!r.folder.isEmpty()) dlg.setDirectory(r.folder);
        if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
        if (!r.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(r.defaultSuffix);
        // An empty string means the dialog was cancelled or nothing was chosen.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().first();
    }
};

// Built on the first call and kept for the rest of the run.
QtDialogs& qtDialogs() {
    static QtDialogs d;
    return d;
}

// The implementation set by install. It is never deleted here, so it must stay alive while
// instance can return it.
Dialogs* g_installed = nullptr;

} // namespace

Dialogs& Dialogs::instance() { return g_installed ? *g_installed : qtDialogs(); }

void Dialogs::install(Dialogs* dialogs) { g_installed = dialogs; }
