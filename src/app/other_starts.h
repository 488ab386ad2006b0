// SPDX-License-Identifier: MIT
// Later starts of the program, which find the instance lock taken, reach the running window
// over a local socket beside the lock: the window comes to the front, and a file it does not
// have open is opened through Open, after the close query's question about unsaved changes
// (Cancel keeps the open document). Nothing is opened while a modal dialog, a menu or a plugin
// test runs: the request waits until it ends.
#pragma once

#include <QObject>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class TFrm;
class InstanceServer;
enum class InstanceReply : char;

class OtherStarts : public QObject {
    Q_OBJECT
public:
    explicit OtherStarts(TFrm* frm);
    ~OtherStarts() override;
    // Listens on the socket file `socket`; false with the reason when it cannot.
    bool Listen(const std::string& socket, std::string* error);

private:
    InstanceReply Received(const std::optional<std::string>& document);
    void OpenWaiting();

    TFrm* frm_;
    std::unique_ptr<InstanceServer> server_;
    std::deque<std::string> waiting_;
    bool scheduled_ = false;
};

// The later start's side: hands `document` (absolute, or none) to the running instance on
// `socket`, prints the one line that says what became of it, and gives the exit status: 0 when
// the running instance took the request, 1 (with the reason on standard error) when it could
// not be reached.
int HandOverToRunningInstance(const std::string& socket, const std::optional<std::string>& document);
