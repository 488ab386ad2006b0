// SPDX-License-Identifier: MIT
#include "app/plugin_test.h"

#include "app/text_bridge.h"
#include "app/tool_settings.h"
#include "editing/format_grid.h"
#include "harness/line_number.h"
#include "harness/plugin_host_client.h"
#include "harness/thumb_image.h"
#include "harness/wlx_api.h"
#include "platform/process_environment.h"
#include "qt_adapters/dialog_filter.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/translations.h"
#include "support/environment.h"
#include "support/paths.h"
#include "support/text.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <climits>

namespace {

// Selector of a format line that cannot be tested: no plugin call is made.
constexpr int kNoLine = INT_MIN;

} // namespace

PluginTest::PluginTest(Window window, std::string programFolder, std::string workingCopy, QObject* parent)
    : QObject(parent), window_(std::move(window)), programFolder_(std::move(programFolder)),
      workingCopy_(std::move(workingCopy)), host_(new PluginHostClient(window_.owner)) {
    // The host's windows belong to the editor's window; the client itself is this test's.
    host_->setParent(this);
    host_->setObjectName("PluginHost");
    connect(host_, &PluginHostClient::statusText, this, &PluginTest::statusText);
    // A chosen module may load only after a running call: the box follows whenever it does.
    connect(host_, &PluginHostClient::moduleReloaded, this, [this] { customBox_ = host_->HasBitmap(); });
    connect(host_, &PluginHostClient::customSizeChanged, this, [this](QSize size) { customSize_ = size; });
}

PluginTest::~PluginTest() = default;

void PluginTest::SetHostPath(const std::string& path) {
    hostPath_ = path;
    SetEnvironmentValue("LSCFGTCC", HostVariableValue(hostPath_));
}

bool PluginTest::EnterHostPath(const std::string& typed) {
    if (UpperText(typed) == UpperText(hostPath_)) return false;
    hostPath_ = WithTrailingDelimiter(typed);
    SetEnvironmentValue("LSCFGTCC", ExpandEnvRefs(hostPath_));
    return true;
}

QWidget* PluginTest::MakeRunningIndicator(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName("PluginRunning");
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("The viewer plugin is working (Esc stops it)"), box);
    label->setObjectName("PluginRunningLabel");
    auto* stop = new QPushButton(tr("Stop"), box);
    stop->setObjectName("PluginStop");
    layout->addWidget(label);
    layout->addWidget(stop);
    box->hide();
    host_->KeepUsableDuringTests(stop);
    connect(stop, &QPushButton::clicked, host_, &PluginHostClient::Stop);
    connect(host_, &PluginHostClient::busyChanged, box, &QWidget::setVisible);
    return box;
}

bool PluginTest::LoadModule(bool reload) {
    return host_->Load(modulePath_, reload, workingCopy_);
}

// The focused row's line number with the converter check; -1 without a focused row.
int PluginTest::FocusedLineNumber() const {
    const int row = window_.grid->FocusedRow();
    if (row < 0) return -1;
    return CheckedFormatLineNumber(window_.grid->Rows(), row, hostPath_);
}

// What the plugin is told for a test of `mode`: the forced line, or its own choice.
int PluginTest::SelectorFor(TestMode mode) const {
    if (mode != TestMode::FormatLine) return kWlxGroupTest;
    const int n = FocusedLineNumber();
    return n == -1 ? kNoLine : LineSelector(n);
}

void PluginTest::FSpopupPopup() {
    LoadModule(false); // a failure is shown; the menu still opens
    FormatGrid* fs = window_.grid;
    const bool lineTest = host_->SupportsLineTest();
    const int row = fs->FocusedRow();
    // Without a focused row there is no line to test.
    const bool found = row >= 0 && FocusedLineNumber() != -1;
    fs->TestFmt->setEnabled(found && lineTest);
    if (found && lineTest) {
        // The grid's own caption of the command, in its own words.
        fs->TestFmt->setText(QCoreApplication::translate("FormatGrid", "&Test this format line..."));
    } else if (lineTest) {
        const bool common =
            row >= 0 && fs->Rows()[static_cast<size_t>(row)].App.find('|') != std::string::npos;
        fs->TestFmt->setText(common ? tr("Test is disabled for Common Converters")
                                    : tr("Test is disabled: Converter not found!"));
    } else {
        fs->TestFmt->setText(tr("Test mode is not supported by your version of the plugin"));
    }
}

void PluginTest::TestFmtClick(TestMode mode) {
    // A format-line test needs a focused row; without one there is nothing to test.
    if (mode == TestMode::FormatLine && window_.grid->FocusedRow() < 0) return;
    // One plugin call at a time: a test that still runs is stopped or finished first.
    if (host_->Busy()) {
        Q_EMIT statusText(PluginTextShown(kPluginBusyText));
        return;
    }
    if (!LoadModule(false)) return;

    const TextCodec codec = window_.codec();
    Dialogs::FileRequest request;
    request.title = tr("Open file to preview");
    request.folder = PathText(PathOfFile(PathBytes(window_.chosenFile())));
    const std::string filter = ExtensionsFilter(window_.groupExtensions());
    request.filter = filter.empty() ? tr("All files (*.*)") : codec.ToUi(filter);
    const QString file = Dialogs::Instance().OpenFile(window_.owner, request);
    window_.setChosenFile(file);
    if (file.isEmpty()) return;

    lastMode_ = mode;
    Q_EMIT statusText(tr("Generating view..."));
    int selector = kWlxGroupTest;
    if (mode == TestMode::FormatLine) {
        // The plugin reads the group from the working copy: a store that failed leaves
        // nothing to test.
        if (!window_.storeGroup()) {
            Q_EMIT statusText(QString());
            return;
        }
        const int n = FocusedLineNumber();
        if (n == -1) {
            Q_EMIT statusText(QString());
            return;
        }
        selector = LineSelector(n);
    }
    // The host closes any list window left over, shows the preview and ends the test when the
    // preview is closed; a stopped or ended host has said so by then.
    const QString title = PathText(TranslatedBytes(
        "PluginTest", QT_TRANSLATE_NOOP("PluginTest", "[%1] - Preview"), {NameOfFile(PathBytes(file))}));
    if (host_->RunTest(file, selector, static_cast<int>(mode), customBox_, title, customSize_) ==
        PluginHostClient::Outcome::Done)
        Q_EMIT statusText(QString());
}

void PluginTest::OnPluginModuleChosen(const std::string& path) {
    std::string module = ExpandEnvRefs(path);
    if (PathOfFile(module).empty()) module = programFolder_ + module;
    modulePath_ = module;
    // The custom box follows the module through moduleReloaded, also when the load has to wait
    // for a running call.
    LoadModule(true);
}

bool PluginTest::Idle() {
    if (!host_->Busy()) return true;
    Q_EMIT statusText(PluginTextShown(kPluginBusyText));
    return false;
}

void PluginTest::GenerateExample(QLabel* fileLabel, QLabel* image) {
    if (!LoadModule(false)) return;
    const QString file = window_.chosenFile();
    fileLabel->setText(file);
    Q_EMIT statusText(tr("Generating thumbnail..."));
    ClearThumbPicture(image);
    // A module without thumbnails leaves the example empty.
    if (!host_->HasBitmap()) {
        Q_EMIT statusText(QString());
        return;
    }
    QImage picture;
    if (host_->Thumbnail(file, kWlxGroupTest, ThumbImageSize(image), &picture) !=
        PluginHostClient::Outcome::Done)
        return;
    SetThumbPicture(image, picture);
    Q_EMIT statusText(QString());
}

void PluginTest::Shutdown() {
    host_->Shutdown();
}
