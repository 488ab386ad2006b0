// SPDX-License-Identifier: MIT
// The common pages (`Gen`, `AdvCommon`) and the thumbnail page (`EditThumb`): widgets that own
// their controls and show and collect the common settings through the key table, each control
// bound by its objectName. A load blocks the bound controls' signals, so it never looks like an
// edit; the window runs the handlers that must follow a load itself.
#pragma once

#include "config/common_data.h"
#include "qt_adapters/text_codec.h"

#include <QPushButton>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class QToolButton;
class TFrm;

// A font button: its caption names the font, and it holds the font value the key stores.
class FontValueButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    FontValue Value;
    // The decoding of Value's face name: the one of the document the value was read from or
    // chosen for.
    TextCodec Codec;
    // Value as bytes of a document in `codec`: the face name keeps its bytes in its own
    // decoding and is carried over as the same text into another.
    FontValue ValueIn(const TextCodec& codec) const;
};

// A page whose controls are bound to CommonSettings by their objectName: check box to flag,
// spin box to integer, line edit to text, drop-down list to item index, font button to font.
// Controls the key table does not name (paths, the example) are left alone.
class KeyBoundPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Texts are bytes of the document whose decoding is `codec`.
    void Show(const CommonSettings& settings, const TextCodec& codec);
    // Writes this page's controls into `settings`; the fields of other pages stay.
    void Collect(CommonSettings& settings, const TextCodec& codec) const;
};

// "Common": logging, view and miscellaneous options, the host path.
class CommonPage : public KeyBoundPage {
    Q_OBJECT
public:
    explicit CommonPage(const QFont& windowFont);

private:
    friend class TFrm; // the coordinator reaches the controls its handlers serve
    QComboBox* LT;
    QCheckBox *ODS, *PSL, *RPS, *SIP;
    FontValueButton* VF;
    QSpinBox* DT;
    QCheckBox* CFGT;
    QSpinBox* CV;
    QCheckBox* CFL;
    QSpinBox* FSV;
    QCheckBox* PDFD;
    QLabel* TccVar;
    QLineEdit* TCP;
    QToolButton* TCPButton; // browse button of TCP
    QLabel* NFT;
};

// The common "Advanced" page: append path, colours, disabled features, the plugin module.
class CommonAdvancedPage : public KeyBoundPage {
    Q_OBJECT
public:
    CommonAdvancedPage();

private:
    friend class TFrm;
    QLineEdit *AP, *MCV;
    QCheckBox *SNIA, *IsE, *DFTSP, *DTG, *DV;
    QLineEdit* ZTP;
    QToolButton* ZTPButton; // browse button of ZTP
};

// The thumbnail page: thumbnail options, the plain-text example and the plugin's example.
class ThumbnailPage : public KeyBoundPage {
    Q_OBJECT
public:
    explicit ThumbnailPage(const QFont& windowFont);
    // As KeyBoundPage::Show; the sample text also takes a newly loaded thumbnail font.
    void Show(const CommonSettings& settings, const TextCodec& codec);

private:
    friend class TFrm;
    QSpinBox *MCTT, *MSTT, *ZHT;
    FontValueButton* VFT;
    QCheckBox* AA;
    QComboBox* DCF;
    QTextEdit* RE;
    QComboBox* MR;
    QLabel* TI;
    QLineEdit* ThumbFile;
    QToolButton* ThumbFileButton; // browse button of ThumbFile
    QPushButton* RegenButton;
    QLabel* PFL;
    QLabel* ThImg;
};
