// SPDX-License-Identifier: MIT
#include "harness/plugin_session.h"

#include "harness/plugin_guard.h"
#include "harness/tcustomthumb.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "harness/wlx_bitmap.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/text_codec.h"
#include "support/text.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
// The plugin host holds no document: its texts (the loader's messages, the names it is handed)
// go through the decoding of an empty document.
TextCodec HostCodec() {
    return TextCodec();
}
} // namespace

PluginSession::PluginSession(QObject* parent) : QObject(parent) {}

bool PluginSession::Load(bool reload, const std::string& iniPath, QWidget* owner) {
    const WlxLoadResult result = LoadWlxLibrary(lib_, reload, iniPath);
    if (!result.ok) ShowMessage(owner, HostCodec().ToUi(result.message));
    return result.ok;
}

void PluginSession::Unload() {
    CloseListWindow();
    FreeWlxLibrary(lib_);
}

void PluginSession::ReportFault(QWidget* owner) {
    ShowMessage(owner, kPluginCallError);
}

void PluginSession::OpenListWindow(TPreviewFrm* preview, const QString& file, int selector, QWidget* owner) {
    if (!lib_.ListLoad || !preview) return;
    const std::string path = HostCodec().FromUi(file);
    void* window = nullptr;
    const ListLoadFn listLoad = lib_.ListLoad;
    QWidget* parent = preview->ViewerParent();
    if (!GuardedPluginCall([&] { window = listLoad(parent, path.c_str(), selector); })) {
        // Whatever the plugin built before the fault may be half made: it goes with the old
        // parent, which the window gives up without showing, painting or deleting it.
        preview->AbandonViewerParent();
        ReportFault(owner);
        window = nullptr;
    }
    listWindow_ = window;
    listPreview_ = preview;
    preview->AttachListWindow(window);
}

void PluginSession::CloseListWindow() {
    if (!listWindow_) return;
    void* window = listWindow_;
    listWindow_ = nullptr;
    if (listPreview_) listPreview_->DetachListWindow();
    // A module without ListCloseWindow never binds, so a list window always has a closer;
    // the module may have been freed since, and then its window is left to it.
    if (lib_.ListCloseWindow) {
        const ListCloseWindowFn close = lib_.ListCloseWindow;
        GuardedPluginCall([&] { close(window); });
    }
}

void PluginSession::LoadThumbnail(QLabel* image, const QString& file, int selector, QWidget* owner) {
    ClearThumbPicture(image);
    if (!lib_.ListGetPreviewBitmap || selector == kNoLine) return;
    const QSize size = ThumbImageSize(image);
    const std::string path = HostCodec().FromUi(file);
    const ListGetPreviewBitmapFn getBitmap = lib_.ListGetPreviewBitmap;
    QImage picture;
    // Reading the block is guarded too: its header and rows are the plugin's word.
    if (!GuardedPluginCall([&] {
            picture = TakeWlxBitmap(getBitmap(path.c_str(), size.width(), size.height(), nullptr, selector));
        })) {
        ReportFault(owner);
        return;
    }
    SetThumbPicture(image, picture);
}

void PluginSession::PrepareCustomThumbnail(TCustomThumb* window, int width, int height, const QString& file,
                                           int selector, QWidget* owner) {
    SetThumbImageSize(window->CustThumb, QSize(width, height));
    LoadThumbnail(window->CustThumb, file, selector, owner);
    const QSize shown = ThumbImageSize(window->CustThumb);
    window->setWindowTitle(
        QCoreApplication::translate("PluginSession", "%1x%2 Preview").arg(shown.width()).arg(shown.height()));
}
