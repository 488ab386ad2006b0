// SPDX-License-Identifier: MIT
// The wiring of the plugin test (plugin_test.h), the common pages and the thumbnail page to the
// main window. SetupHarness() runs in the window's creation, before the first document load,
// which draws the thumbnail page's example; ShutdownHarness() runs when the window closes.
#include "app/tfrm.h"

#include "app/group_pages.h"
#include "app/plugin_test.h"
#include "app/settings_pages.h"
#include "app/text_bridge.h"
#include "app/tool_settings.h"
#include "config/common_settings.h"
#include "config/store_history.h"
#include "editing/format_grid.h"
#include "harness/text_thumbnail.h"
#include "qt_adapters/dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <functional>

// The thumbnail page's requests, answered from the working copy, the window's last chosen file
// and the plugin test.
class ThumbnailRequests final : public QObject, public ThumbnailPage::Requests {
public:
    // `storeGroup` is the window's one door of a group store; `stored` follows every key stored
    // and learns whether it was written.
    ThumbnailRequests(TFrm* frm, PluginTest* test, std::function<bool()> storeGroup,
                      std::function<void(bool)> stored)
        : QObject(frm), frm_(frm), test_(test), storeGroup_(std::move(storeGroup)),
          stored_(std::move(stored)) {}

    bool StoreThumbnailKey(ThumbnailKey key, int value) override {
        const std::string& ini = frm_->WorkingCopy();
        const bool written = frm_->RecordedStore({StoreSubject::Pages::Thumbnails, {}, {}}, [&] {
            switch (key) {
            case ThumbnailKey::Antialiasing:
                return WriteAntialiasing(ini, value != 0);
            case ThumbnailKey::ColorFormat:
                return WriteColorFormat(ini, value);
            case ThumbnailKey::TextRepresentation:
                return WriteTextRepresentation(ini, value);
            }
            return false;
        });
        stored_(written);
        return written;
    }
    void ReportThumbnailKeyNotStored() override {
        ShowMessage(
            frm_,
            FrmSaid(
                QT_TRANSLATE_NOOP(
                    "TFrm", "Cannot store the thumbnail setting:\nthe working copy %1 could not be written."),
                {frm_->WorkingCopy()}),
            Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    }
    TextThumbSettings ExampleSettings() override {
        storeGroup_();
        return ReadTextThumbSettings(frm_->WorkingCopyToRead());
    }
    CommonSettings StoredThumbnailKeys(const CommonSettings& shown) override {
        return ReadCommon(frm_->WorkingCopyToRead(), shown);
    }
    QString ChosenFile() override { return frm_->LastChosenFile(); }
    void SetChosenFile(const QString& file) override { frm_->RememberChosenFile(file); }
    bool PluginIdle() override { return test_->Idle(); }
    void GeneratePluginExample(QLabel* fileLabel, QLabel* image) override {
        test_->GenerateExample(fileLabel, image);
    }

private:
    TFrm* frm_;
    PluginTest* test_;
    std::function<bool()> storeGroup_;
    std::function<void(bool)> stored_;
};

void TFrm::SetupHarness() {
    PluginTest::Window window;
    window.owner = this;
    window.grid = EditExt->Grid();
    window.groupExtensions = [this] { return codec_.FromUi(EditExt->ExtText()); };
    window.codec = [this] { return codec_; };
    window.storeGroup = [this] { return SaveOption(); };
    window.chosenFile = [this] { return LastChosenFile(); };
    window.setChosenFile = [this](const QString& file) { RememberChosenFile(file); };
    pluginTest_ = new PluginTest(std::move(window), paths_.programFolder, WorkingCopy(), this);
    connect(pluginTest_, &PluginTest::statusText, this, &TFrm::SetStatus);
    SB->addPermanentWidget(pluginTest_->MakeRunningIndicator(SB));

    connect(EditExt->Grid()->FSpopup, &QMenu::aboutToShow, pluginTest_, &PluginTest::FSpopupPopup);
    connect(EditExt->Grid()->TestFmt, &QAction::triggered, pluginTest_,
            [this] { pluginTest_->TestFmtClick(PluginTest::TestMode::FormatLine); });
    connect(TEX, &QAction::triggered, pluginTest_,
            [this] { pluginTest_->TestFmtClick(PluginTest::TestMode::Group); });

    connect(AdvCommon, &CommonAdvancedPage::pluginModuleChosen, pluginTest_,
            &PluginTest::OnPluginModuleChosen);
    connect(AdvCommon, &CommonAdvancedPage::pluginFieldLeft, this,
            [this](const std::string& text) { WritePluginSetting(paths_.settingsFile, text); });
    // The grid marks the format lines whose converter the test would not find, by the same host
    // path; a new host path looks every converter up again.
    EditExt->Grid()->Model()->SetConverterHost([this] { return pluginTest_->HostPath(); });
    connect(Gen, &CommonPage::hostPathLeft, this, [this](const std::string& typed) {
        if (!pluginTest_->EnterHostPath(typed)) return;
        Gen->ShowHostPath(pluginTest_->HostPath());
        WriteHostSetting(paths_.settingsFile, pluginTest_->HostPath());
        EditExt->Grid()->Model()->RefreshConverterMarks();
    });

    thumbnailRequests_ = new ThumbnailRequests(
        this, pluginTest_, [this] { return SaveOption(); },
        [this](bool written) {
            // A key the page stored is no edit of the pages still to be stored.
            if (written && commonShown_) {
                const CommonSettings shown = CollectCommon();
                commonShown_->AA = shown.AA;
                commonShown_->DCF = shown.DCF;
                commonShown_->MR = shown.MR;
            }
            ShowModified();
        });
    EditThumb->SetRequests(thumbnailRequests_);
}

void TFrm::ShutdownHarness() {
    pluginTest_->Shutdown();
}
