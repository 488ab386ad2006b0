// SPDX-License-Identifier: MIT
// The editor's side of the plugin host (plugin_host.h): each plugin call waits in a local event
// loop, so the editor keeps answering, and the user can stop it, which ends the child. A child
// that ends or is stopped is reported, costs none of the editor's data, and the next call starts
// a fresh one. The child leads its own process group: whatever the plugin starts ends with it.
// While a test's preview is open the editor takes no input but Escape and the controls kept
// usable (the stop button). The editor itself never loads the module.
#pragma once

#include "harness/host_protocol.h"

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QEventLoop;
class QProcess;
class QWidget;

// The texts are English; the window shows them through PluginTextShown, in the user's language.
// Said in the status bar when the user stopped a call.
inline constexpr const char* kPluginStoppedText = QT_TRANSLATE_NOOP(
    "PluginHostClient", "The viewer plugin was stopped before it finished; its process has ended.");
// Shown when the child ended during a call without being asked to.
inline constexpr const char* kPluginEndedText = QT_TRANSLATE_NOOP(
    "PluginHostClient", "The viewer plugin ended unexpectedly; the plugin call was abandoned.");
// Said in the status bar when a plugin call is asked for while another one runs.
inline constexpr const char* kPluginBusyText =
    QT_TRANSLATE_NOOP("PluginHostClient", "The viewer plugin is still busy with the running test.");
// Said in the status bar when a module is chosen while a plugin call runs.
inline constexpr const char* kPluginReloadLaterText = QT_TRANSLATE_NOOP(
    "PluginHostClient", "The chosen plugin module is loaded once the running plugin call ends.");

// One of the texts above as the user reads it.
inline QString PluginTextShown(const char* text) {
    return QCoreApplication::translate("PluginHostClient", text);
}

class PluginHostClient : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Done, Busy, Stopped, Ended };

    // Messages of the child and of failed calls are shown owned by `owner`.
    explicit PluginHostClient(QWidget* owner);
    ~PluginHostClient() override;

    // The program started as plugin host; this program unless set (tests use the built tool).
    static void SetHostProgram(const QString& path);
    static QString HostProgram();

    // The module as last loaded by the child: loaded now, its feature flags (as last known,
    // kept when a load fails) and whether it offers ListGetPreviewBitmap.
    bool Loaded() const;
    int32_t Features() const { return features_; }
    bool SupportsLineTest() const;
    bool HasBitmap() const { return hasBitmap_; }

    // Loads `module` unless a module is loaded, pointing the plugin at `iniPath`; the child
    // reports a failure to the user. False on failure or when no answer came. A reload starts a
    // fresh child, so a module rebuilt at the same path runs its new code; asked for during a
    // call, it is remembered (the last one wins) and made once the call has ended. Each reload
    // that loads emits moduleReloaded().
    bool Load(const std::string& module, bool reload, const std::string& iniPath);
    // Shows the preview of `file` with line `selector` in the child and waits until it is closed;
    // the custom size box starts at `customSize` when that is valid.
    Outcome RunTest(const QString& file, int selector, int tag, bool customBox, const QString& title,
                    QSize customSize = QSize());
    // The plugin's thumbnail of `file` in `size`; a null image when there is none.
    Outcome Thumbnail(const QString& file, int selector, QSize size, QImage* picture);

    bool Busy() const { return busy_; }
    // Ends the running call and the child; nothing when no call runs.
    void Stop();
    // Ends the child for good (the main window closes); a running call ends as stopped.
    void Shutdown();
    // Process id of the running child, or 0.
    qint64 ChildPid() const;
    // `control` and its children keep taking input while a preview is open.
    void KeepUsableDuringTests(QWidget* control);

Q_SIGNALS:
    void busyChanged(bool busy);
    void statusText(const QString& text);
    void moduleReloaded();
    // The user changed the custom size box of the open preview.
    void customSizeChanged(QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Outcome Call(const HostMessage& request, HostReply* reply);
    // A running child, started when there is none; false with the reason when it cannot start.
    bool EnsureChild(QString* error);
    void EndChild();
    void Wake();
    bool RefusesInput(QObject* watched, QEvent* event) const;

    QPointer<QWidget> owner_;
    QProcess* process_ = nullptr;
    HostMessageReader reader_;
    QEventLoop* loop_ = nullptr;
    bool busy_ = false;
    bool stop_ = false;
    bool ended_ = false;
    bool loaded_ = false;
    int32_t features_ = 0;
    bool hasBitmap_ = false;
    // The child's process group (its process id), 0 when none is known to live.
    qint64 group_ = 0;
    bool testRunning_ = false;
    std::vector<QPointer<QWidget>> usableDuringTests_;
    struct Reload {
        std::string module, iniPath;
    };
    std::optional<Reload> pendingReload_;
};
