// SPDX-License-Identifier: MIT
#include "app/other_starts.h"

#include "app/tfrm.h"
#include "qt_adapters/instance_channel.h"
#include "qt_adapters/translations.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// How long a later start waits for the running instance, which may still be starting.
constexpr int kAnswerTimeoutMs = 10000;
// How often a request waiting for a modal dialog, a menu or a plugin test looks again.
constexpr int kRetryMs = 200;

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || (std::filesystem::equivalent(a, b, error) && !error);
}

// Something runs that an open must not cut into: a modal dialog (the close query's own question
// among them), a menu, or a nested event loop such as the plugin test's.
bool Busy() {
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           QThread::currentThread()->loopLevel() > 1;
}

void BringToFront(QWidget* window) {
    // A window that is closing, or closed, is not shown again.
    if (!window->isVisible()) return;
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace

OtherStarts::OtherStarts(TFrm* frm)
    : QObject(frm), frm_(frm),
      server_(std::make_unique<InstanceServer>(
          [this](const std::optional<std::string>& document) { return Received(document); })) {}

OtherStarts::~OtherStarts() = default;

bool OtherStarts::Listen(const std::string& socket, std::string* error) {
    return server_->Listen(socket, error);
}

InstanceReply OtherStarts::Received(const std::optional<std::string>& document) {
    BringToFront(frm_);
    if (!document) return InstanceReply::Front;
    if (waiting_.empty() && SameFile(*document, frm_->DocumentPath())) return InstanceReply::Same;
    // Opened from the event loop, never inside the read of the request.
    waiting_.push_back(*document);
    if (!scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(0, this, &OtherStarts::OpenWaiting);
    }
    return InstanceReply::Open;
}

void OtherStarts::OpenWaiting() {
    scheduled_ = false;
    if (waiting_.empty()) return;
    if (!frm_->isVisible()) {
        waiting_.clear();
        return;
    }
    if (Busy()) {
        scheduled_ = true;
        QTimer::singleShot(kRetryMs, this, &OtherStarts::OpenWaiting);
        return;
    }
    const std::string path = waiting_.front();
    waiting_.pop_front();
    if (!SameFile(path, frm_->DocumentPath())) frm_->OpenPath(path);
    if (!waiting_.empty() && !scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(0, this, &OtherStarts::OpenWaiting);
    }
}

namespace {

// A line for the terminal in the user's language, with `bytes` (a path as the system gave it)
// in place of %1.
std::string Said(const char* text, const std::string& bytes = std::string()) {
    return TranslatedBytes("OtherStarts", text, {bytes});
}

} // namespace

int HandOverToRunningInstance(const std::string& socket, const std::optional<std::string>& document) {
    const InstanceAnswer answer = AskRunningInstance(socket, document, kAnswerTimeoutMs);
    if (!answer.reply) {
        // Said as a failure: the file the user named was not handed over.
        std::fputs(Said(QT_TRANSLATE_NOOP("OtherStarts",
                                          "filter_cfg is already running, but it could not be reached: %1\n"),
                        answer.error)
                       .c_str(),
                   stderr);
        return 1;
    }
    if (*answer.reply == InstanceReply::Open && document)
        std::fputs(Said(QT_TRANSLATE_NOOP("OtherStarts",
                                          "filter_cfg is already running; it was asked to open %1.\n"),
                        *document)
                       .c_str(),
                   stdout);
    else if (*answer.reply == InstanceReply::Same && document)
        std::fputs(
            Said(QT_TRANSLATE_NOOP("OtherStarts",
                                   "filter_cfg is already running with %1; it was brought to the front.\n"),
                 *document)
                .c_str(),
            stdout);
    else
        std::fputs(Said(QT_TRANSLATE_NOOP("OtherStarts",
                                          "filter_cfg is already running; it was brought to the front.\n"))
                       .c_str(),
                   stdout);
    std::fflush(stdout);
    return 0;
}
