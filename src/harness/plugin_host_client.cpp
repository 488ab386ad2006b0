// SPDX-License-Identifier: MIT
#include "harness/plugin_host_client.h"

#include "harness/wlx_api.h"
#include "platform/process_environment.h"
#include "platform/process_group.h"
#include "qt_adapters/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QWidget>
#include <QWindow>

namespace {

QString& HostProgramPath() {
    static QString path;
    return path;
}

// The editor's environment that the plugin may read, handed over with every call.
HostEnvironment CallEnvironment() {
    return {{"LSCFGTCC", QByteArray::fromStdString(ReadEnvironmentValue("LSCFGTCC"))}};
}

// What a user does to a window: the events a modal window keeps from the windows behind it.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

PluginHostClient::PluginHostClient(QWidget* owner) : QObject(owner), owner_(owner) {}

PluginHostClient::~PluginHostClient() {
    if (busy_) qApp->removeEventFilter(this);
    EndChild();
}

void PluginHostClient::SetHostProgram(const QString& path) {
    HostProgramPath() = path;
}

QString PluginHostClient::HostProgram() {
    return HostProgramPath().isEmpty() ? QCoreApplication::applicationFilePath() : HostProgramPath();
}

bool PluginHostClient::Loaded() const {
    return loaded_ && process_ && !ended_;
}

bool PluginHostClient::SupportsLineTest() const {
    return (features_ & kWlxFeatureLineTest) != 0;
}

qint64 PluginHostClient::ChildPid() const {
    return process_ ? process_->processId() : 0;
}

void PluginHostClient::KeepUsableDuringTests(QWidget* control) {
    usableDuringTests_.emplace_back(control);
}

bool PluginHostClient::Load(const std::string& module, bool reload, const std::string& iniPath) {
    if (reload && busy_) {
        // The running call keeps its module; the user's choice is not lost but waits for it.
        pendingReload_ = Reload{module, iniPath};
        Q_EMIT statusText(PluginTextShown(kPluginReloadLaterText));
        return false;
    }
    if (!reload && Loaded()) return true;
    // A process maps a module once per path: loading the same path again would keep the code it
    // first mapped, so a reload starts a fresh host, which maps the file as it is now.
    if (reload) EndChild();
    HostReply reply;
    const Outcome outcome = Call(HostLoadCall{QByteArray::fromStdString(module),
                                              QByteArray::fromStdString(iniPath), reload, CallEnvironment()},
                                 &reply);
    if (outcome != Outcome::Done) return false;
    loaded_ = reply.ok;
    if (loaded_) {
        features_ = reply.features;
        hasBitmap_ = reply.bitmap;
    }
    if (loaded_ && reload) Q_EMIT moduleReloaded();
    return loaded_;
}

PluginHostClient::Outcome PluginHostClient::RunTest(const QString& file, int selector, int tag,
                                                    bool customBox, const QString& title, QSize customSize) {
    HostTestCall request{file, selector, tag, customBox, title, customSize, 0, CallEnvironment()};
    // Under X11 the preview is made transient for the editor's window, so a window manager keeps
    // it in front; other platforms have no way to name a window of another process.
    if (owner_ && QGuiApplication::platformName() == "xcb")
        request.parentWindow = static_cast<quint64>(owner_->window()->winId());
    HostReply reply;
    testRunning_ = true;
    const Outcome outcome = Call(request, &reply);
    testRunning_ = false;
    return outcome;
}

PluginHostClient::Outcome PluginHostClient::Thumbnail(const QString& file, int selector, QSize size,
                                                      QImage* picture) {
    *picture = QImage();
    HostReply reply;
    const Outcome outcome = Call(HostThumbnailCall{file, selector, size, CallEnvironment()}, &reply);
    if (outcome == Outcome::Done) *picture = reply.image;
    return outcome;
}

PluginHostClient::Outcome PluginHostClient::Call(const HostMessage& request, HostReply* reply) {
    if (busy_) {
        Q_EMIT statusText(PluginTextShown(kPluginBusyText));
        return Outcome::Busy;
    }
    QString startError;
    if (!EnsureChild(&startError)) {
        ShowMessage(owner_, tr("The plugin host could not be started: %1").arg(startError));
        return Outcome::Ended;
    }
    busy_ = true;
    stop_ = false;
    qApp->installEventFilter(this);
    Q_EMIT busyChanged(true);
    process_->write(EncodeHostMessage(request));

    Outcome outcome = Outcome::Done;
    for (bool answered = false; !answered;) {
        while (!answered && !stop_) {
            const std::optional<QVariantMap> body = reader_.Next();
            if (!body) break;
            const std::optional<HostMessage> message = ReadHostMessage(*body);
            if (!message) continue;
            if (const auto* done = std::get_if<HostReply>(&*message)) {
                *reply = *done;
                answered = true;
            } else if (const auto* status = std::get_if<HostStatus>(&*message)) {
                Q_EMIT statusText(status->text);
            } else if (const auto* custom = std::get_if<HostCustomSize>(&*message)) {
                Q_EMIT customSizeChanged(custom->size);
            } else if (const auto* question = std::get_if<HostQuestion>(&*message)) {
                const auto answer =
                    ShowMessage(owner_, question->text, static_cast<Dialogs::Buttons>(question->buttons),
                                static_cast<Dialogs::Icon>(question->icon), question->caption);
                if (process_ && !stop_)
                    process_->write(EncodeHostMessage(HostAnswer{static_cast<int>(answer)}));
            }
        }
        if (answered) break;
        if (stop_) {
            outcome = Outcome::Stopped;
            break;
        }
        if (ended_ || reader_.Broken()) {
            outcome = Outcome::Ended;
            break;
        }
        // Woken by the child's output, its end, or the user's stop.
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }

    qApp->removeEventFilter(this);
    busy_ = false;
    if (outcome != Outcome::Done) EndChild();
    Q_EMIT busyChanged(false);
    if (outcome == Outcome::Stopped) Q_EMIT statusText(PluginTextShown(kPluginStoppedText));
    if (outcome == Outcome::Ended) {
        Q_EMIT statusText(QString());
        ShowMessage(owner_, PluginTextShown(kPluginEndedText));
    }
    if (pendingReload_ && !busy_) {
        const Reload reload = *pendingReload_;
        pendingReload_.reset();
        Load(reload.module, true, reload.iniPath);
    }
    return outcome;
}

bool PluginHostClient::EnsureChild(QString* error) {
    if (process_ && !ended_ && process_->state() == QProcess::Running) return true;
    EndChild();
    process_ = new QProcess(this);
    process_->setProgram(HostProgram());
    process_->setArguments({kPluginHostOption});
    // What the plugin writes to standard error reaches the editor's own.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The host leads its own process group, which takes in whatever the plugin starts, so the
    // group can be ended as a whole.
    process_->setChildProcessModifier([] { LeadNewProcessGroup(); });
    reader_ = HostMessageReader();
    ended_ = false;
    loaded_ = false;
    connect(process_, &QProcess::readyReadStandardOutput, this, [this] {
        reader_.Append(process_->readAllStandardOutput());
        Wake();
    });
    connect(process_, &QProcess::finished, this, [this] {
        reader_.Append(process_->readAllStandardOutput());
        // A host that ended (a crash among others) leaves nothing of the plugin behind.
        KillProcessGroup(group_);
        group_ = 0;
        ended_ = true;
        loaded_ = false;
        Wake();
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError failure) {
        if (failure != QProcess::FailedToStart && failure != QProcess::Crashed) return;
        ended_ = true;
        loaded_ = false;
        Wake();
    });
    process_->start();
    // Starting is a fork and an exec: milliseconds, not the plugin's work.
    if (!process_->waitForStarted(10000)) {
        *error = HostProgram() + ": " + process_->errorString();
        EndChild();
        return false;
    }
    group_ = process_->processId();
    GatherProcessGroup(group_);
    return true;
}

void PluginHostClient::EndChild() {
    loaded_ = false;
    if (!process_) return;
    QProcess* process = process_;
    process_ = nullptr;
    disconnect(process, nullptr, this, nullptr);
    KillProcessGroup(group_);
    group_ = 0;
    if (process->state() != QProcess::NotRunning) {
        // SIGKILL cannot be ignored or caught, so the wait for its end is a few milliseconds.
        process->kill();
        process->waitForFinished(2000);
    }
    process->deleteLater();
}

void PluginHostClient::Stop() {
    if (!busy_) return;
    stop_ = true;
    EndChild();
    Wake();
}

void PluginHostClient::Shutdown() {
    pendingReload_.reset();
    if (busy_) Stop();
    EndChild();
}

void PluginHostClient::Wake() {
    if (loop_) loop_->quit();
}

bool PluginHostClient::eventFilter(QObject* watched, QEvent* event) {
    if (busy_ && event->type() == QEvent::KeyPress && watched->isWidgetType() && owner_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QWidget*>(watched)->window() == owner_->window()) {
        Stop();
        return true;
    }
    if (RefusesInput(watched, event)) {
        // An accepted override keeps the key from triggering any shortcut of the editor.
        if (event->type() == QEvent::ShortcutOverride) event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool PluginHostClient::RefusesInput(QObject* watched, QEvent* event) const {
    if (!busy_ || !testRunning_ || !owner_ || !IsInput(event->type())) return false;
    QWidget* editor = owner_->window();
    // The editor's native window is asked about shortcuts before any of its widgets; the
    // events it passes on to a widget are judged at that widget.
    if (watched->isWindowType())
        return event->type() == QEvent::ShortcutOverride && watched == editor->windowHandle();
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != editor) return false;
    for (const QPointer<QWidget>& usable : usableDuringTests_)
        if (usable && (usable == widget || usable->isAncestorOf(widget))) return false;
    return true;
}
