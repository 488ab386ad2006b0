// SPDX-License-Identifier: MIT
// The group pages (`EditExt`, `AdvExt`): widgets that own the controls of one group section and
// show and collect it as GroupData. A load blocks their signals, except that a new text of
// `Ext` runs its change handler, as typing does.
//
// `EditExt` runs the handlers of its own controls (the extension field, Borrow, the pick-ups,
// Set it!, the format line commands of its grid) and tells the window what the user asked
// through GroupPageHost; it never reaches into the window.
#pragma once

#include "config/group_data.h"
#include "qt_adapters/text_codec.h"

#include <QAbstractItemModel>
#include <QWidget>

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class FormatGrid;
class TForm1;
class TAxCtl;
class TAFForm;
class FormatLineCommands;

// What the group page asks of the window that holds it.
class GroupPageHost {
public:
    // The decoding of the open document: every text of the page crosses to bytes through it.
    virtual const TextCodec& Codec() const = 0;
    // The last chosen file of the window's file dialogs, and the one door that changes it.
    virtual const QString& LastChosenFile() const = 0;
    virtual void RememberChosenFile(const QString& file) = 0;
    // Loads the settings of group `name` onto the group pages (Borrow settings from).
    virtual void BorrowSettings(const QString& name) = 0;
    // A picked file's extension is about to join the extension field: false stops the pick-up
    // (the open group had to be stored first and could not be).
    virtual bool ExtensionPickAllowed(const QString& extension) = 0;
    // The extension joined the field: when it has a group of its own, the window opens it.
    virtual void ExtensionPicked(const QString& extension) = 0;
    // Set it!: store the new group on the pages and list it.
    virtual void NewGroupConfirmed() = 0;

protected:
    ~GroupPageHost() = default;
};

// A group box whose caption never sets its width: a caption that does not fit is drawn with its
// middle elided, while title() keeps the whole text.
class ElidedTitleBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ElidedTitleBox(const QString& title);
    QSize minimumSizeHint() const override;
    // The caption as it is drawn at the box's present width.
    QString ShownTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "General": extensions, borrowed settings, patterns, the general values and the format lines.
class GroupPage : public QWidget {
    Q_OBJECT
public:
    // The dialogs are those the format line commands of the grid open.
    GroupPage(GroupPageHost& host, TForm1* form1, TAxCtl* axCtl, TAFForm* afForm);
    // Texts are bytes of the document whose decoding is `codec`.
    void Show(const GroupData& group, const TextCodec& codec);
    // Writes this page's controls into `group`; the Advanced values stay.
    void Collect(GroupData& group, const TextCodec& codec) const;

    // The format-line grid `FS`.
    FormatGrid* Grid() const { return FS; }
    // The extension field's text.
    QString ExtText() const;
    // Clears the extension, the Borrow choice and the grid; the general settings stay.
    void ResetEdExt();
    // Makes the Borrow list show the groups' names (a model that follows the group list), none
    // chosen, wide enough for `longest` characters.
    void FillBrw(QAbstractItemModel* groups, int longest);
    // The general settings, the Borrow list and the common box editable or greyed.
    void SetGroupEditable(bool editable, const QColor& text);
    void SetGeneralEnabled(bool enabled);
    // Set it! is shown while a new group is being made.
    void ShowSetButton(bool shown);
    void FocusExtensions();

public Q_SLOTS:
    void ExtChange();
    void ExtsChange();
    void PUBEClick();
    void PUBClick();
    void SEClick();
    // The application field of the format line dialog: browse for a program.
    void ZTPBeforeDialog();

private:
    // Appends the header pattern of the last chosen file to the pattern memo.
    void AddHeaderPattern();

    GroupPageHost& host_;
    QGroupBox* CData;
    QLineEdit* Ext;
    QComboBox* Exts;
    QPushButton* PUBE;
    ElidedTitleBox* GenE;
    QPlainTextEdit* Pattern;
    QPushButton* PUB;
    QSpinBox *HS, *Res;
    QLineEdit* PCount;
    QComboBox* FT;
    QSpinBox *DWE, *DHE;
    QPushButton* SE;
    QGroupBox* FLB;
    FormatGrid* FS;
    TAFForm* afForm_;
    FormatLineCommands* commands_;
};

// The group's "Advanced" page: preferred thumbnail type and disabled features.
class GroupAdvancedPage : public QWidget {
    Q_OBJECT
public:
    GroupAdvancedPage();
    void Show(const GroupData& group);
    void Collect(GroupData& group) const;

private:
    QComboBox* PTT;
    QCheckBox *DFTE, *DTE, *DVE;
};
