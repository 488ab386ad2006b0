// SPDX-License-Identifier: MIT
// Every modal interaction of the tool passes through Dialogs: message boxes, file, folder and
// font dialogs, and showing the tool's own modal windows. Window tests install a scripted one.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

class Dialogs {
public:
    // YesNoCancelShow: Yes, No, Cancel and a "Show changes..." button, which answers Show.
    enum class Buttons { Ok, YesNo, YesNoCancel, YesNoCancelShow };
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Ok, Yes, No, Cancel, Show };

    // A file dialog accepts only a path whose folder exists, asks before a file is replaced,
    // and does not demand that the chosen file exists.
    struct FileRequest {
        QString title;
        QString folder;        // initial folder; empty means the dialog's own choice
        QString fileName;      // proposed file name or full path; only its first 1023 bytes are shown
        QString filter;        // Qt form (DialogFilter): each entry ends with the patterns Qt
                               // matches, which the dialog does not show: "All Files (*.*) (*)"
        QString defaultSuffix; // added to a typed name without extension (no dot)
    };

    virtual ~Dialogs() = default;

    virtual Answer Message(QWidget* owner, const QString& caption, const QString& text, Buttons buttons,
                           Icon icon) = 0;
    // A question answered with one of `choices`, the texts of its buttons in order; the last
    // one is the way out that Escape and closing the box take. Gives the index chosen. A run
    // that shows no windows (the plugin host) takes the way out.
    virtual int Choose(QWidget* owner, const QString& caption, const QString& text,
                       const QStringList& choices, Icon icon);
    // Full path of the chosen file, or the empty text when the user cancels.
    virtual QString OpenFile(QWidget* owner, const FileRequest& request) = 0;
    virtual QString SaveFile(QWidget* owner, const FileRequest& request) = 0;
    // Chosen folder, or the empty text when the user cancels. `caption` is the window's caption,
    // `title` the text shown inside the dialog above the folders.
    virtual QString Folder(QWidget* owner, const QString& caption, const QString& title,
                           const QString& start) = 0;
    // What the font dialog gives back: the font, and the colour only when the user picked one,
    // so a colour left alone is kept as the caller holds it.
    struct FontChoice {
        QFont font;
        std::optional<QColor> colour;
    };
    // The font dialog with a colour choice beside it, starting at `initial` and `colour` (an
    // invalid colour shows as none in particular); nothing when the user cancels.
    virtual std::optional<FontChoice> Font(QWidget* owner, const QFont& initial, const QColor& colour,
                                           const QString& title) = 0;
    // Shows one of the tool's own modal windows and gives its result code (QDialog::Accepted...).
    virtual int Exec(QDialog* dialog) = 0;

    // The difference view: `lines` runs away from the window thread (a large document keeps
    // the window responsive) and gives the lines to show; it may end early once its `stop`
    // turns true (the view was closed first). `note` explains the marks. Besides
    // "Close" the view offers `accept` ("Save", "Restore"). Yes when the user chose `accept`,
    // Cancel otherwise. Unlike the other requests it has a body: the tool's own view, so that
    // an implementation that does not script it shows the real one.
    struct ChangesRequest {
        QString title;
        QString accept;
        QString note;
        std::function<QStringList(const std::atomic<bool>& stop)> lines;
    };
    virtual Answer Changes(QWidget* owner, const ChangesRequest& request);

    // The instance in use; the Qt implementation unless one was installed.
    static Dialogs& Instance();
    // Installs another implementation (tests); nullptr restores the Qt one. Not owned.
    static void Install(Dialogs* dialogs);
};

// Convenience wrappers used by the windows.
inline Dialogs::Answer ShowMessage(QWidget* owner, const QString& text,
                                   Dialogs::Buttons buttons = Dialogs::Buttons::Ok,
                                   Dialogs::Icon icon = Dialogs::Icon::None,
                                   const QString& caption = QString()) {
    return Dialogs::Instance().Message(owner, caption, text, buttons, icon);
}
