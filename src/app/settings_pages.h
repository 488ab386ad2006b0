// SPDX-License-Identifier: MIT
// The common pages (`Gen`, `AdvCommon`) and the thumbnail page (`EditThumb`): widgets that own
// their controls and show and collect the common settings through the key table, each control
// bound by its objectName. A load blocks the bound controls' signals, so it never looks like an
// edit; a page runs the handlers that must follow a load itself.
//
// Each page owns its controls and their handlers. What a handler needs beyond its page (the
// working copy, the tool settings, the plugin) it asks for: the common pages through signals
// the window answers, the thumbnail page through ThumbnailPage::Requests.
#pragma once

#include "config/common_data.h"
#include "harness/text_thumbnail.h"
#include "qt_adapters/text_codec.h"

#include <QPushButton>
#include <QWidget>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class QToolButton;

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

protected:
    // Asks for a font for `button` (a font dialog); the font as stored when one was chosen,
    // which `button` then holds and shows. `example` gives what the value leaves open.
    std::optional<QFont> ChooseFont(FontValueButton* button, const QFont& example);
    // The decoding of the document last shown.
    const TextCodec& Codec() const { return codec_; }

private:
    TextCodec codec_;
};

// "Common": logging, view and miscellaneous options, the host path.
class CommonPage : public KeyBoundPage {
    Q_OBJECT
public:
    explicit CommonPage(const QFont& windowFont);
    // As KeyBoundPage::Show; the size fields follow their check boxes.
    void Show(const CommonSettings& settings, const TextCodec& codec);
    // The host path as typed (may hold %VAR% references), and whether the tool was started
    // from within the host.
    void ShowHostPath(const std::string& hostPath);
    void ShowStartedFromHost(bool fromHost);

Q_SIGNALS:
    // The host field was left with `typed` (bytes of a path) in it.
    void hostPathLeft(const std::string& typed);

public Q_SLOTS:
    void CFGTClick();
    void CFLClick();
    void VFClick();
    void TCPExit();
    void TCPBeforeDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    // The module field's text: the path of the tool settings' module (PathText).
    void ShowPluginModule(const QString& path);

Q_SIGNALS:
    // The module field was left; `text` is its text as the file's own name (bytes).
    void pluginFieldLeft(const std::string& text);
    // A module was chosen through the browse button; `path` is the file's own name as the
    // field shows it, without quotes and outer blanks (may be relative or hold %VAR%).
    void pluginModuleChosen(const std::string& path);

public Q_SLOTS:
    void ZTPExit();
    void ZTPBeforeDialog();
    void OnPluginModuleChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit *AP, *MCV;
    QCheckBox *SNIA, *IsE, *DFTSP, *DTG, *DV;
    QLineEdit* ZTP;
    QToolButton* ZTPButton; // browse button of ZTP
};

// The thumbnail keys that their controls store at once, each in its own value form.
enum class ThumbnailKey { Antialiasing, ColorFormat, TextRepresentation };

// The thumbnail page: thumbnail options, the plain-text example and the plugin's example.
class ThumbnailPage : public KeyBoundPage {
    Q_OBJECT
public:
    // What the page asks of its window.
    class Requests {
    public:
        virtual ~Requests() = default;
        // Stores `key` into the working copy now (check box: 0/1, lists: item index); false
        // when it could not be written.
        virtual bool StoreThumbnailKey(ThumbnailKey key, int value) = 0;
        // Says that a key could not be stored.
        virtual void ReportThumbnailKeyNotStored() = 0;
        // The working copy's text-thumbnail settings, read after the open group is stored.
        virtual TextThumbSettings ExampleSettings() = 0;
        // The working copy's values of the three keys stored at once; `shown` for a key it lacks.
        virtual CommonSettings StoredThumbnailKeys(const CommonSettings& shown) = 0;
        // The file of the plugin's example (the last file chosen in any file dialog).
        virtual QString ChosenFile() = 0;
        virtual void SetChosenFile(const QString& file) = 0;
        // False, once said in the status bar, while a plugin call runs.
        virtual bool PluginIdle() = 0;
        // The plugin's thumbnail of ChosenFile() into `image`, its name into `fileLabel`.
        virtual void GeneratePluginExample(QLabel* fileLabel, QLabel* image) = 0;
    };

    explicit ThumbnailPage(const QFont& windowFont);
    // Set once, before the first Show; the page's handlers need it.
    void SetRequests(Requests* requests) { requests_ = requests; }
    // As KeyBoundPage::Show; the sample text also takes a newly loaded thumbnail font.
    void Show(const CommonSettings& settings, const TextCodec& codec);

public Q_SLOTS:
    // Stores the open group and draws the plain-text example from the working copy's settings.
    void MCTTChange();
    void VFClick();
    void AAClick();
    void DCFChange();
    void MRChange();
    void RegenButtonClick();
    void ZTPBeforeDialog();
    void OnThumbFileChosen();

private:
    // True when `key` was stored; otherwise its control shows the stored value again.
    bool ThumbnailKeyStored(ThumbnailKey key, int value);

    Requests* requests_ = nullptr;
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
