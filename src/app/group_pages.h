// SPDX-License-Identifier: MIT
// The group pages (`EditExt`, `AdvExt`): widgets that own the controls of one group section and
// show and collect it as GroupData. A load blocks their signals, except that a new text of
// `Ext` runs its change handler, as typing does.
#pragma once

#include "config/group_data.h"
#include "qt_adapters/text_codec.h"

#include <QWidget>

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TFormatGrid;
class TFrm;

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
    GroupPage();
    // Texts are bytes of the document whose decoding is `codec`.
    void Show(const GroupData& group, const TextCodec& codec);
    // Writes this page's controls into `group`; the Advanced values stay.
    void Collect(GroupData& group, const TextCodec& codec) const;

private:
    friend class TFrm; // the coordinator reaches the controls its handlers serve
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
    TFormatGrid* FS;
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
