// SPDX-License-Identifier: MIT
#include "harness/plugin_host.h"

#include "harness/host_protocol.h"
#include "harness/plugin_session.h"
#include "harness/tcustomthumb.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "platform/child_process.h"
#include "platform/process_environment.h"
#include "qt_adapters/dialogs.h"
#include "qt_adapters/translations.h"

#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <memory>

namespace {

// The host's end of the message stream. Requests are queued and handed out one at a time at
// the top of the event loop; an awaited answer is taken while a request is being served.
class HostChannel : public QObject {
public:
    explicit HostChannel(MessageStreamEnds ends) : ends_(ends), notifier_(ends.in, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    }

    void Send(const HostMessage& message) {
        const QByteArray frame = EncodeHostMessage(message);
        if (!WriteAll(ends_.out, frame.constData(), static_cast<size_t>(frame.size())))
            std::_Exit(0); // the editor is gone
    }

    // Waits for the editor's answer, keeping the host's windows painted meanwhile.
    HostAnswer WaitForAnswer() {
        for (;;) {
            for (auto it = queue_.begin(); it != queue_.end(); ++it) {
                if (const auto* answer = *it ? std::get_if<HostAnswer>(&**it) : nullptr) {
                    const HostAnswer found = *answer;
                    queue_.erase(it);
                    return found;
                }
            }
            QEventLoop loop;
            waiting_ = &loop;
            loop.exec();
            waiting_ = nullptr;
        }
    }

    // Serves one message of the editor; a map of no known type comes as nothing.
    std::function<void(const std::optional<HostMessage>&)> serve;

private:
    void OnReadable() {
        char buffer[65536];
        for (;;) {
            const int64_t n = ReadArrived(ends_.in, buffer, sizeof buffer);
            if (n > 0) {
                reader_.Append(QByteArray(buffer, static_cast<qsizetype>(n)));
                continue;
            }
            if (n < 0) break;
            // End of input: the editor closed the stream or ended. Nothing here needs saving,
            // and a plugin's own shutdown code must not keep the process alive.
            std::_Exit(0);
        }
        while (auto body = reader_.Next())
            queue_.push_back(ReadHostMessage(*body));
        if (reader_.Broken()) std::_Exit(3);
        if (waiting_) {
            waiting_->quit();
            return;
        }
        QTimer::singleShot(0, this, [this] { ServeQueued(); });
    }

    void ServeQueued() {
        if (serving_ || waiting_) return;
        serving_ = true;
        while (!queue_.empty()) {
            const std::optional<HostMessage> request = queue_.front();
            queue_.pop_front();
            if (serve) serve(request);
        }
        serving_ = false;
    }

    MessageStreamEnds ends_;
    QSocketNotifier notifier_;
    HostMessageReader reader_;
    std::deque<std::optional<HostMessage>> queue_;
    QEventLoop* waiting_ = nullptr;
    bool serving_ = false;
};

// The host's dialogs: messages go to the editor and wait for its answer; the host's own
// windows are shown modally here. The host never asks for files, folders or fonts.
class HostDialogs : public Dialogs {
public:
    explicit HostDialogs(HostChannel& channel) : channel_(channel) {}

    Answer Message(QWidget*, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        channel_.Send(HostQuestion{caption, text, static_cast<int>(buttons), static_cast<int>(icon)});
        return static_cast<Answer>(channel_.WaitForAnswer().answer);
    }
    QString OpenFile(QWidget*, const FileRequest&) override { return QString(); }
    QString SaveFile(QWidget*, const FileRequest&) override { return QString(); }
    QString Folder(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    std::optional<FontChoice> Font(QWidget*, const QFont&, const QColor&, const QString&) override {
        return std::nullopt;
    }
    int Exec(QDialog* dialog) override { return dialog->exec(); }

private:
    HostChannel& channel_;
};

class Host {
public:
    explicit Host(HostChannel& channel) : channel_(channel) {
        QObject::connect(&preview_, &TPreviewFrm::closeQueried, &session_, &PluginSession::CloseListWindow);
        QObject::connect(&preview_, &TPreviewFrm::customThumbnailRequested, &preview_,
                         [this] { ShowCustom(); });
        // The editor keeps the custom size, so a host started anew shows the user's values.
        for (QSpinBox* spin : {preview_.W, preview_.H})
            QObject::connect(spin, &QSpinBox::valueChanged, &preview_, [this] {
                channel_.Send(HostCustomSize{QSize(preview_.W->value(), preview_.H->value())});
            });
    }

    // Every message is answered with one reply, so the editor never waits for nothing; only
    // the three calls do any work.
    void Serve(const std::optional<HostMessage>& request) {
        HostReply reply;
        if (const auto* load = request ? std::get_if<HostLoadCall>(&*request) : nullptr) {
            TakeEnvironment(load->environment);
            TWLXLibrary& lib = session_.Library();
            lib.ModulePath = load->module.toStdString();
            reply.ok = session_.Load(load->reload, load->iniPath.toStdString(), nullptr);
            reply.features = lib.Features;
            reply.bitmap = lib.ListGetPreviewBitmap != nullptr;
        } else if (const auto* test = request ? std::get_if<HostTestCall>(&*request) : nullptr) {
            TakeEnvironment(test->environment);
            RunTest(*test);
        } else if (const auto* thumbnail = request ? std::get_if<HostThumbnailCall>(&*request) : nullptr) {
            TakeEnvironment(thumbnail->environment);
            QLabel box;
            InitThumbImage(&box, thumbnail->size);
            session_.LoadThumbnail(&box, thumbnail->file, thumbnail->selector, nullptr);
            reply.image = ThumbPicture(&box);
        }
        channel_.Send(reply);
    }

private:
    // The editor's environment as of this call: the plugin may read the host folder there.
    static void TakeEnvironment(const HostEnvironment& environment) {
        for (auto it = environment.begin(); it != environment.end(); ++it)
            SetEnvironmentValue(it.key().toStdString(), it.value().toStdString());
    }

    void Status(const QString& text) { channel_.Send(HostStatus{text}); }

    void RunTest(const HostTestCall& request) {
        file_ = request.file;
        selector_ = request.selector;
        session_.CloseListWindow();
        preview_.SetTag(request.tag);
        preview_.CST->setEnabled(request.customBox);
        if (request.customSize.isValid()) {
            const QSignalBlocker blockW(preview_.W), blockH(preview_.H);
            preview_.W->setValue(request.customSize.width());
            preview_.H->setValue(request.customSize.height());
        }
        session_.OpenListWindow(&preview_, file_, selector_, nullptr);
        Status(QCoreApplication::translate("PluginHost", "Generating small thumbnails..."));
        session_.LoadThumbnail(preview_.SmallThumb, file_, selector_, nullptr);
        Status(QCoreApplication::translate("PluginHost", "Generating large thumbnails..."));
        session_.LoadThumbnail(preview_.BigThumb, file_, selector_, nullptr);
        Status(QString());
        preview_.setWindowTitle(request.title);
        // Modal, and under X11 transient for the editor's window, which refuses input meanwhile.
        preview_.setWindowModality(Qt::ApplicationModal);
        std::unique_ptr<QWindow> editor;
        const WId editorId = static_cast<WId>(request.parentWindow);
        if (editorId != 0 && QGuiApplication::platformName() == "xcb") {
            editor.reset(QWindow::fromWinId(editorId));
            preview_.winId();
            if (editor && preview_.windowHandle()) preview_.windowHandle()->setTransientParent(editor.get());
        }
        Dialogs::Instance().Exec(&preview_);
        if (editor && preview_.windowHandle()) preview_.windowHandle()->setTransientParent(nullptr);
        session_.CloseListWindow();
    }

    void ShowCustom() {
        Status(QCoreApplication::translate("PluginHost", "Getting thumbnail..."));
        session_.PrepareCustomThumbnail(&custom_, preview_.W->value(), preview_.H->value(), file_, selector_,
                                        nullptr);
        Status(QString());
        Dialogs::Instance().Exec(&custom_);
    }

    HostChannel& channel_;
    PluginSession session_;
    TPreviewFrm preview_;
    TCustomThumb custom_;
    QString file_;
    int selector_ = 0;
};

} // namespace

int RunPluginHost(int argc, char** argv) {
    return RunPluginHost(argc, argv, HostDialogsWrapper());
}

int RunPluginHost(int argc, char** argv, const HostDialogsWrapper& wrap) {
    // A host whose editor is gone has no one to serve: it ends even while the plugin hangs and
    // no input is read.
    if (!EndWithParent()) return 0;
    // The message stream gets its own descriptor; whatever the plugin prints to standard output
    // goes to standard error instead, so it can never break a message.
    const std::optional<MessageStreamEnds> ends = TakeStandardStreams();
    if (!ends) return 2;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolux Filter Plugin Configuration Tool");
    QApplication::setQuitOnLastWindowClosed(false);
    // The preview speaks the editor's language: the host inherits its locale.
    InstallTranslations();
    HostChannel channel(*ends);
    HostDialogs dialogs(channel);
    const std::unique_ptr<Dialogs> wrapped = wrap ? wrap(dialogs) : nullptr;
    Dialogs::Install(wrapped ? wrapped.get() : &dialogs);
    Host host(channel);
    channel.serve = [&host](const std::optional<HostMessage>& request) { host.Serve(request); };
    return app.exec();
}
