// SPDX-License-Identifier: MIT
// The group pages (`EditExt`, `AdvExt`): widgets that own the controls of one group section and
// show and collect it as GroupData. A load blocks their signals, except that a new text of
// `Ext` runs its change handler, as typing does.
#pragma once

#include "config/group_data.h"
#include "platform/qt/text_codec.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TFormatGrid;
class TFrm;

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
    QPushButton* PUBE; // tag -1
    QGroupBox* GenE;
    QPlainTextEdit* Pattern;
    QPushButton* PUB; // tag 0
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
