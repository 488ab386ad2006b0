// SPDX-License-Identifier: MIT
// The channel between a later start and the running instance: a local socket in the private
// runtime folder. The later start sends one request (come to the front, or open a file given as
// the bytes of its absolute path) and gets one answer at once; what the running instance then
// does is up to it.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;

// What the running instance answers: it comes to the front (no file was given), the file is the
// one it has open (it comes to the front), or it will open the file.
enum class InstanceReply : char { Front = 'F', Same = 'S', Open = 'O' };

class InstanceServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<InstanceReply(const std::optional<std::string>& document)>;
    explicit InstanceServer(Handler handler, QObject* parent = nullptr);
    ~InstanceServer() override;
    // Listens on the socket file `path`, readable by its owner alone. A socket file there is
    // the leftover of an earlier run (only the holder of the instance lock listens) and is
    // replaced. False with the reason when it cannot listen.
    bool Listen(const std::string& path, std::string* error);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    Handler handler_;
    QLocalServer* server_;
};

struct InstanceAnswer {
    std::optional<InstanceReply> reply; // none when the running instance could not be reached
    std::string error;                  // why, for the user
};
// Sends the request to the server on `path` and waits for its answer, at most `timeoutMs` in
// all: a running instance that is still starting gets that long to begin listening.
InstanceAnswer AskRunningInstance(const std::string& path, const std::optional<std::string>& document,
                                  int timeoutMs);
