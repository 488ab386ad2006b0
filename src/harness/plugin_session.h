// SPDX-License-Identifier: MIT
// The plugin host's viewer plugin module and what the host does with it: load it, open and close
// its viewer window in the preview, and fetch its thumbnails into picture boxes. Used only inside
// the plugin host process (plugin_host.h), never by the editor. Every call into the plugin is
// guarded; a fault is reported with "Error calling the plugin function" and the result is left
// empty, so the host survives a faulting call and goes on serving the editor.
#pragma once

#include "harness/wlx_library.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <climits>
#include <string>

class QLabel;
class QWidget;
class TCustomThumb;
class TPreviewFrm;

class PluginSession : public QObject {
    Q_OBJECT
public:
    explicit PluginSession(QObject* parent = nullptr);

    TWLXLibrary& Library() { return lib_; }
    const TWLXLibrary& Library() const { return lib_; }

    // Loads the module (see LoadWlxLibrary); a failure is shown to the user, owned by `owner`.
    bool Load(bool reload, const std::string& iniPath, QWidget* owner);
    // Forgets the module after closing any viewer window (the main window's close).
    void Unload();

    // Opens the plugin's viewer for `file` in the preview's viewer box, with line `selector`.
    // The window becomes the list window; no window means none.
    void OpenListWindow(TPreviewFrm* preview, const QString& file, int selector, QWidget* owner);
    // Hands the list window to ListCloseWindow once; afterwards there is none.
    void CloseListWindow();
    bool HasListWindow() const { return listWindow_ != nullptr; }

    // Selector of a format line that cannot be tested: the picture box is only cleared.
    static constexpr int kNoLine = INT_MIN;

    // Clears the box, then fills it with the plugin's thumbnail of `file` in the box's size.
    // Nothing is fetched without ListGetPreviewBitmap; 0, -1 or a bad block leave the box empty.
    void LoadThumbnail(QLabel* image, const QString& file, int selector, QWidget* owner);

    // The custom thumbnail window: box sized width by height, thumbnail fetched, caption from
    // the box's resulting size ("300x100 Preview").
    void PrepareCustomThumbnail(TCustomThumb* window, int width, int height, const QString& file,
                                int selector, QWidget* owner);

private:
    void ReportFault(QWidget* owner);

    TWLXLibrary lib_;
    void* listWindow_ = nullptr; // as the plugin gave it; never dereferenced by the tool
    QPointer<TPreviewFrm> listPreview_;
};
