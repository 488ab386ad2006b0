// SPDX-License-Identifier: MIT
#include "qt_adapters/dialogs.h"

#include "qt_adapters/dialog_frame.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The file name box holds at most 1023 bytes; a longer proposal shows its first 1023, cut
// before a character that would not fit whole.
QString ProposedName(const QString& name) {
    constexpr int kMaxBytes = 1023;
    QByteArray bytes = QFile::encodeName(name);
    if (bytes.size() <= kMaxBytes) return name;
    int end = kMaxBytes;
    // UTF-8 continuation bytes (10xxxxxx) never start a character.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return QFile::decodeName(bytes);
}

// Qt's own file dialog, which takes the chosen path only when its folder exists: a path in a
// missing folder is refused with a message and the dialog stays open. (Qt's dialog would
// otherwise hand it back, and a save would fail only later.) The native dialogs of the
// platform cannot be held to that, nor show the filter texts as written, so this one is used.
class ExistingPathFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.first());
            if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
                QMessageBox::warning(
                    this, windowTitle(),
                    QCoreApplication::translate("Dialogs",
                                                "%1\nThe path does not exist.\nCheck the path and try again.")
                        .arg(QDir::toNativeSeparators(chosen.absolutePath())));
                return;
            }
        }
        QFileDialog::accept();
    }
};

class QtDialogs final : public Dialogs {
public:
    Answer Message(QWidget* owner, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        QMessageBox box(owner);
        UseDialogFrame(&box);
        box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
        box.setText(text);
        switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
        case Buttons::YesNoCancelShow:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        QAbstractButton* show = nullptr;
        if (buttons == Buttons::YesNoCancelShow)
            show = box.addButton(QCoreApplication::translate("Dialogs", "Show changes..."),
                                 QMessageBox::ActionRole);
        const int clicked = box.exec();
        if (show && box.clickedButton() == show) return Answer::Show;
        switch (clicked) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
    }

    int Choose(QWidget* owner, const QString& caption, const QString& text, const QStringList& choices,
               Icon icon) override {
        QMessageBox box(owner);
        UseDialogFrame(&box);
        box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
        box.setText(text);
        box.setIcon(icon == Icon::Question      ? QMessageBox::Question
                    : icon == Icon::Warning     ? QMessageBox::Warning
                    : icon == Icon::Error       ? QMessageBox::Critical
                    : icon == Icon::Information ? QMessageBox::Information
                                                : QMessageBox::NoIcon);
        QList<QAbstractButton*> buttons;
        for (int i = 0; i < choices.size(); ++i)
            buttons << box.addButton(choices[i], i + 1 == choices.size() ? QMessageBox::RejectRole
                                                                         : QMessageBox::AcceptRole);
        if (!buttons.isEmpty()) box.setEscapeButton(buttons.last());
        box.exec();
        const int chosen = int(buttons.indexOf(box.clickedButton()));
        return chosen < 0 ? int(choices.size()) - 1 : chosen;
    }

    QString OpenFile(QWidget* owner, const FileRequest& r) override { return runFile(owner, r, false); }
    QString SaveFile(QWidget* owner, const FileRequest& r) override { return runFile(owner, r, true); }

    QString Folder(QWidget* owner, const QString& caption, const QString& title,
                   const QString& start) override {
        // The folder browser: its caption on the window, its title inside above the folders,
        // and an edit box for typing a folder (the file name box of Qt's own dialog).
        QDialog box(owner, DialogFrameFlagsOver(owner));
        box.setObjectName("BFD");
        box.setWindowTitle(caption);
        auto* layout = new QVBoxLayout(&box);
        auto* label = new QLabel(title);
        label->setObjectName("BFDTitle");
        label->setWordWrap(true);
        layout->addWidget(label);
        auto* folders = new QFileDialog(&box);
        // Part of the one window, not a second one beside it.
        EmbedAsWidget(folders);
        folders->setObjectName("BFDFolders");
        folders->setOption(QFileDialog::DontUseNativeDialog);
        folders->setOption(QFileDialog::ShowDirsOnly);
        folders->setFileMode(QFileDialog::Directory);
        if (!start.isEmpty()) folders->setDirectory(start);
        layout->addWidget(folders);
        folders->setVisible(true); // a dialog is hidden until shown, also as a child widget
        QObject::connect(folders, &QDialog::finished, &box, &QDialog::done);
        if (box.exec() != QDialog::Accepted || folders->selectedFiles().isEmpty()) return QString();
        return folders->selectedFiles().first();
    }

    std::optional<FontChoice> Font(QWidget* owner, const QFont& initial, const QColor& colour,
                                   const QString& title) override {
        // Qt's font dialog has no colour, which the stored font value holds: one window shows
        // the font chooser with a colour button beside it. The colour comes back only when the
        // user picked one, so a colour Qt cannot show (a system colour) is never replaced unasked.
        QDialog box(owner, DialogFrameFlagsOver(owner));
        box.setObjectName("FD");
        box.setWindowTitle(title);
        auto* fonts = new QFontDialog(&box);
        EmbedAsWidget(fonts);
        fonts->setObjectName("FDFont");
        fonts->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
        fonts->setCurrentFont(initial);
        fonts->setVisible(true);
        // Qt's chooser may show a font other than the one given (the first style it lists for
        // the family, an oblique one for some): a font the user leaves alone comes back as given.
        const QFont shownAtStart = fonts->currentFont();
        // Escape in the font chooser closes the whole window, as it does anywhere else in it.
        QObject::connect(fonts, &QDialog::finished, &box, &QDialog::done);
        auto* colourButton = new QPushButton(QObject::tr("&Colour..."));
        colourButton->setObjectName("FDColour");
        std::optional<QColor> picked;
        const auto showColour = [colourButton](const QColor& shown) {
            QPixmap swatch(24, 14);
            swatch.fill(shown.isValid() ? shown : QColor(Qt::transparent));
            if (!shown.isValid()) {
                QPainter painter(&swatch);
                painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
            }
            colourButton->setIcon(QIcon(swatch));
            colourButton->setIconSize(swatch.size());
            colourButton->setToolTip(shown.isValid() ? shown.name() : QObject::tr("System colour"));
        };
        showColour(colour);
        QObject::connect(colourButton, &QPushButton::clicked, &box, [&] {
            const QColor start = picked.value_or(colour);
            QColorDialog picker(start.isValid() ? start : QColor(Qt::black), &box);
            UseDialogFrame(&picker);
            picker.setObjectName("FDColourPicker");
            picker.setWindowTitle(QObject::tr("Colour"));
            picker.setOption(QColorDialog::DontUseNativeDialog);
            if (picker.exec() != QDialog::Accepted) return;
            picked = picker.currentColor();
            showColour(*picked);
        });
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->setObjectName("FDButtons");
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QObject::tr("Colour:")));
        row->addWidget(colourButton);
        row->addStretch();
        row->addWidget(buttons);
        auto* layout = new QVBoxLayout(&box);
        layout->addWidget(fonts);
        layout->addLayout(row);
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        const QFont chosen = fonts->currentFont();
        return FontChoice{chosen == shownAtStart ? initial : chosen, picked};
    }

    int Exec(QDialog* dialog) override { return dialog->exec(); }

private:
    static QString runFile(QWidget* owner, const FileRequest& r, bool save) {
        ExistingPathFileDialog dlg(owner, r.title);
        UseDialogFrame(&dlg);
        dlg.setObjectName(save ? "SaveDialog" : "OpenDialog");
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        // Each filter entry shows its own text; the patterns Qt matches follow it in the last
        // parentheses, which this option keeps out of sight.
        dlg.setOption(QFileDialog::HideNameFilterDetails);
        dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setNameFilter(r.filter);
        if (!r.folder.isEmpty()) dlg.setDirectory(r.folder);
        if (!r.fileName.isEmpty()) dlg.selectFile(ProposedName(r.fileName));
        if (!r.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(r.defaultSuffix);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().first();
    }
};

QtDialogs& qtDialogs() {
    static QtDialogs d;
    return d;
}

Dialogs* g_installed = nullptr;

} // namespace

int Dialogs::Choose(QWidget*, const QString&, const QString&, const QStringList& choices, Icon) {
    return int(choices.size()) - 1;
}

Dialogs& Dialogs::Instance() {
    return g_installed ? *g_installed : qtDialogs();
}

void Dialogs::Install(Dialogs* dialogs) {
    g_installed = dialogs;
}
