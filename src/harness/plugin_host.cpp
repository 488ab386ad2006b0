// SPDX-License-Identifier: MIT
#include "harness/plugin_host.h"

#include "harness/host_protocol.h"
#include "harness/plugin_session.h"
#include "harness/tcustomthumb.h"
#include "harness/thumb_image.h"
#include "harness/tpreviewfrm.h"
#include "platform/qt/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The host's end of the message stream. Requests are queued and handed out one at a time at
// the top of the event loop; an awaited answer is taken while a request is being served.
class HostChannel : public QObject {
public:
    HostChannel(int in, int out) : in_(in), out_(out), notifier_(in, QSocketNotifier::Read) {
        fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    }

    void Send(const QVariantMap& message) {
        const QByteArray frame = EncodeHostMessage(message);
        const char* data = frame.constData();
        qsizetype left = frame.size();
        while (left > 0) {
            const ssize_t n = ::write(out_, data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) std::_Exit(0); // the editor is gone
            data += n;
            left -= n;
        }
    }

    // Waits for the message of `type`, keeping the host's windows painted meanwhile.
    QVariantMap WaitFor(const QString& type) {
        for (;;) {
            for (auto it = queue_.begin(); it != queue_.end(); ++it) {
                if (it->value("type").toString() == type) {
                    QVariantMap found = *it;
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

    std::function<void(const QVariantMap&)> serve;

private:
    void OnReadable() {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(in_, buffer, sizeof buffer);
            if (n > 0) {
                reader_.Append(QByteArray(buffer, n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            // End of input: the editor closed the stream or ended. Nothing here needs saving,
            // and a plugin's own shutdown code must not keep the process alive.
            std::_Exit(0);
        }
        while (auto message = reader_.Next())
            queue_.push_back(*message);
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
            const QVariantMap request = queue_.front();
            queue_.pop_front();
            if (serve) serve(request);
        }
        serving_ = false;
    }

    int in_, out_;
    QSocketNotifier notifier_;
    HostMessageReader reader_;
    std::deque<QVariantMap> queue_;
    QEventLoop* waiting_ = nullptr;
    bool serving_ = false;
};

// Hidden run mode for tests and the documentation pictures: with FILTER_CFG_HOST_PROBE=<file>
// each window the host shows appends a description of itself to that file (and with
// FILTER_CFG_HOST_GRAB=<folder> saves its picture there as <objectName>.png), then is closed
// with Escape as a user would. FILTER_CFG_HOST_PROBE_CUSTOM=<width>x<height> first asks the
// preview for a custom thumbnail of that size.
void DescribeWindow(QDialog* dialog, const QString& probe) {
    QString text = "window=" + dialog->objectName() + "\ntitle=" + dialog->windowTitle() + "\n";
    auto size = [](const QImage& image) {
        return image.isNull() ? QString("none") : QString("%1x%2").arg(image.width()).arg(image.height());
    };
    if (auto* preview = qobject_cast<TPreviewFrm*>(dialog)) {
        QString viewer;
        for (QWidget* child : preview->ViewerParent()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) viewer = child->objectName();
        text += "tag=" + QString::number(preview->Tag()) + "\nviewer=" + viewer + "\n";
        for (QLabel* label : preview->ViewerParent()->findChildren<QLabel*>())
            text += "label=" + label->text() + "\n";
        text += "SmallThumb=" + size(ThumbPicture(preview->SmallThumb)) +
                "\nBigThumb=" + size(ThumbPicture(preview->BigThumb)) +
                "\nTV=" + QString::number(preview->TV->height()) +
                "\nCST=" + (preview->CST->isEnabled() ? "enabled" : "disabled") + "\n";
    }
    if (auto* custom = qobject_cast<TCustomThumb*>(dialog))
        text += "CustThumb=" + size(ThumbPicture(custom->CustThumb)) + "\n";
    QFile file(probe);
    if (file.open(QIODevice::Append)) file.write(text.toUtf8() + "end\n");
}

// What is left in the viewer box once the preview closed: nothing, when the plugin's window was
// handed back to it.
void DescribeClosed(QDialog* dialog, const QString& probe) {
    auto* preview = qobject_cast<TPreviewFrm*>(dialog);
    if (!preview) return;
    QStringList left;
    for (QWidget* child : preview->ViewerParent()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        left << child->objectName();
    QFile file(probe);
    if (file.open(QIODevice::Append))
        file.write("closed " + dialog->objectName().toUtf8() + ", left=" + left.join(',').toUtf8() + "\n");
}

void ProbeWindow(QDialog* dialog) {
    QApplication::processEvents(); // lets the layout settle, as a shown window would be
    DescribeWindow(dialog, qEnvironmentVariable("FILTER_CFG_HOST_PROBE"));
    const QString grab = qEnvironmentVariable("FILTER_CFG_HOST_GRAB");
    if (!grab.isEmpty()) dialog->grab().save(grab + "/" + dialog->objectName() + ".png");
    const QStringList custom = qEnvironmentVariable("FILTER_CFG_HOST_PROBE_CUSTOM").split('x');
    auto* preview = qobject_cast<TPreviewFrm*>(dialog);
    if (preview && custom.size() == 2) {
        preview->W->setValue(custom[0].toInt());
        preview->H->setValue(custom[1].toInt());
        preview->ST->click();
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QApplication::sendEvent(target, &escape);
}

// The host's dialogs: messages go to the editor and wait for its answer; the host's own
// windows are shown modally here. The host never asks for files, folders or fonts.
class HostDialogs : public Dialogs {
public:
    explicit HostDialogs(HostChannel& channel) : channel_(channel) {}

    Answer message(QWidget*, const QString& caption, const QString& text, Buttons buttons,
                   Icon icon) override {
        channel_.Send({{"type", "message"},
                       {"caption", caption},
                       {"text", text},
                       {"buttons", static_cast<int>(buttons)},
                       {"icon", static_cast<int>(icon)}});
        return static_cast<Answer>(channel_.WaitFor("answer").value("answer").toInt());
    }
    QString openFile(QWidget*, const FileRequest&) override { return QString(); }
    QString saveFile(QWidget*, const FileRequest&) override { return QString(); }
    QString folder(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    std::optional<QFont> font(QWidget*, const QFont&, const QString&) override { return std::nullopt; }
    int exec(QDialog* dialog) override {
        const QString probe = qEnvironmentVariable("FILTER_CFG_HOST_PROBE");
        if (probe.isEmpty()) return dialog->exec();
        QPointer<QDialog> shown(dialog);
        QTimer::singleShot(0, dialog, [shown] {
            if (shown) ProbeWindow(shown);
        });
        const int result = dialog->exec();
        DescribeClosed(dialog, probe);
        return result;
    }

private:
    HostChannel& channel_;
};

class Host {
public:
    explicit Host(HostChannel& channel) : channel_(channel) {
        QObject::connect(&preview_, &TPreviewFrm::closeQueried, &session_, &PluginSession::CloseListWindow);
        QObject::connect(&preview_, &TPreviewFrm::customThumbnailRequested, &preview_,
                         [this] { ShowCustom(); });
    }

    void Serve(const QVariantMap& request) {
        // The editor's environment as of this call: the plugin may read the host folder there.
        const QVariantMap env = request.value("env").toMap();
        for (auto it = env.begin(); it != env.end(); ++it)
            qputenv(it.key().toLocal8Bit().constData(), it.value().toByteArray());
        const QString type = request.value("type").toString();
        QVariantMap reply{{"type", "reply"}};
        if (type == "load") {
            TWLXLibrary& lib = session_.Library();
            lib.ModulePath = request.value("module").toByteArray().toStdString();
            reply["ok"] = session_.Load(request.value("reload").toBool(),
                                        request.value("ini").toByteArray().toStdString(), nullptr);
            reply["features"] = lib.Features;
            reply["bitmap"] = lib.ListGetPreviewBitmap != nullptr;
        } else if (type == "test") {
            RunTest(request);
        } else if (type == "thumbnail") {
            QLabel box;
            InitThumbImage(&box, QSize(request.value("width").toInt(), request.value("height").toInt()));
            session_.LoadThumbnail(&box, request.value("file").toString(), request.value("selector").toInt(),
                                   nullptr);
            reply["image"] = EncodeHostImage(ThumbPicture(&box));
        }
        channel_.Send(reply);
    }

private:
    void Status(const QString& text) { channel_.Send({{"type", "status"}, {"text", text}}); }

    void RunTest(const QVariantMap& request) {
        file_ = request.value("file").toString();
        selector_ = request.value("selector").toInt();
        session_.CloseListWindow();
        preview_.SetTag(request.value("tag").toInt());
        preview_.CST->setEnabled(request.value("cst").toBool());
        session_.OpenListWindow(&preview_, file_, selector_, nullptr);
        Status("Generating small thumbnails...");
        session_.LoadThumbnail(preview_.SmallThumb, file_, selector_, nullptr);
        Status("Generating large thumbnails...");
        session_.LoadThumbnail(preview_.BigThumb, file_, selector_, nullptr);
        Status(QString());
        preview_.setWindowTitle(request.value("title").toString());
        Dialogs::instance().exec(&preview_);
        session_.CloseListWindow();
    }

    void ShowCustom() {
        Status("Getting thumbnail...");
        session_.PrepareCustomThumbnail(&custom_, preview_.W->value(), preview_.H->value(), file_, selector_,
                                        nullptr);
        Status(QString());
        Dialogs::instance().exec(&custom_);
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
    // A host whose editor is gone has no one to serve: the kernel ends it even while the plugin
    // hangs and no input is read. An editor that ended before this line left the host to init.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1) return 0;
    // The message stream gets its own descriptor; whatever the plugin prints to standard output
    // goes to standard error instead, so it can never break a message.
    const int out = ::dup(STDOUT_FILENO);
    if (out < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 2;
    ::fcntl(out, F_SETFD, FD_CLOEXEC);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolux Filter Plugin Configuration Tool");
    QApplication::setQuitOnLastWindowClosed(false);
    HostChannel channel(STDIN_FILENO, out);
    HostDialogs dialogs(channel);
    Dialogs::install(&dialogs);
    Host host(channel);
    channel.serve = [&host](const QVariantMap& request) { host.Serve(request); };
    return app.exec();
}
