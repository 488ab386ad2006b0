// SPDX-License-Identifier: MIT
#include "harness/plugin_host_client.h"

#include "harness/wlx_api.h"
#include "platform/qt/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProcess>
#include <QWidget>
#include <cstdlib>

namespace {

QString& HostProgramPath() {
    static QString path;
    return path;
}

// The editor's environment that the plugin may read, handed over with every call.
QVariantMap CallEnvironment() {
    const char* host = std::getenv("LSCFGTCC");
    return {{"LSCFGTCC", QByteArray(host ? host : "")}};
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

bool PluginHostClient::Load(const std::string& module, bool reload, const std::string& iniPath) {
    if (!reload && Loaded()) return true;
    QVariantMap reply;
    const Outcome outcome = Call({{"type", "load"},
                                  {"module", QByteArray::fromStdString(module)},
                                  {"ini", QByteArray::fromStdString(iniPath)},
                                  {"reload", reload}},
                                 &reply);
    if (outcome != Outcome::Done) return false;
    loaded_ = reply.value("ok").toBool();
    if (loaded_) {
        features_ = reply.value("features").toInt();
        hasBitmap_ = reply.value("bitmap").toBool();
    }
    return loaded_;
}

PluginHostClient::Outcome PluginHostClient::RunTest(const QString& file, int selector, int tag,
                                                    bool customBox, const QString& title) {
    QVariantMap reply;
    return Call({{"type", "test"},
                 {"file", file},
                 {"selector", selector},
                 {"tag", tag},
                 {"cst", customBox},
                 {"title", title}},
                &reply);
}

PluginHostClient::Outcome PluginHostClient::Thumbnail(const QString& file, int selector, QSize size,
                                                      QImage* picture) {
    *picture = QImage();
    QVariantMap reply;
    const Outcome outcome = Call({{"type", "thumbnail"},
                                  {"file", file},
                                  {"selector", selector},
                                  {"width", size.width()},
                                  {"height", size.height()}},
                                 &reply);
    if (outcome == Outcome::Done) *picture = DecodeHostImage(reply.value("image").toMap());
    return outcome;
}

PluginHostClient::Outcome PluginHostClient::Call(QVariantMap request, QVariantMap* reply) {
    if (busy_) {
        Q_EMIT statusText(kPluginBusyText);
        return Outcome::Busy;
    }
    QString startError;
    if (!EnsureChild(&startError)) {
        ShowMessage(owner_, "The plugin host could not be started: " + startError);
        return Outcome::Ended;
    }
    busy_ = true;
    stop_ = false;
    qApp->installEventFilter(this);
    Q_EMIT busyChanged(true);
    request["env"] = CallEnvironment();
    process_->write(EncodeHostMessage(request));

    Outcome outcome = Outcome::Done;
    for (bool answered = false; !answered;) {
        while (!answered && !stop_) {
            const std::optional<QVariantMap> message = reader_.Next();
            if (!message) break;
            const QString type = message->value("type").toString();
            if (type == "reply") {
                *reply = *message;
                answered = true;
            } else if (type == "status") {
                Q_EMIT statusText(message->value("text").toString());
            } else if (type == "message") {
                const auto answer =
                    ShowMessage(owner_, message->value("text").toString(),
                                static_cast<Dialogs::Buttons>(message->value("buttons").toInt()),
                                static_cast<Dialogs::Icon>(message->value("icon").toInt()),
                                message->value("caption").toString());
                if (process_ && !stop_)
                    process_->write(
                        EncodeHostMessage({{"type", "answer"}, {"answer", static_cast<int>(answer)}}));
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
    if (outcome == Outcome::Stopped) Q_EMIT statusText(kPluginStoppedText);
    if (outcome == Outcome::Ended) {
        Q_EMIT statusText(QString());
        ShowMessage(owner_, kPluginEndedText);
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
    reader_ = HostMessageReader();
    ended_ = false;
    loaded_ = false;
    connect(process_, &QProcess::readyReadStandardOutput, this, [this] {
        reader_.Append(process_->readAllStandardOutput());
        Wake();
    });
    connect(process_, &QProcess::finished, this, [this] {
        reader_.Append(process_->readAllStandardOutput());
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
    return true;
}

void PluginHostClient::EndChild() {
    loaded_ = false;
    if (!process_) return;
    QProcess* process = process_;
    process_ = nullptr;
    disconnect(process, nullptr, this, nullptr);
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
    return QObject::eventFilter(watched, event);
}
