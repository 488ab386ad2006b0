// SPDX-License-Identifier: MIT
#include "qt_adapters/instance_channel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QtEndian>

namespace {

// A request: the magic bytes, the kind ('F' to the front, 'O' open), the path's length as 32
// bits big-endian, then the path's bytes (none for 'F'). The answer is one InstanceReply byte.
constexpr char kMagic[] = "FCFG";
constexpr qsizetype kMagicSize = 4;
constexpr qsizetype kHeadSize = kMagicSize + 1 + 4;
// Far above any path the system opens; a longer request is not one of ours.
constexpr quint32 kMaxPath = 1 << 16;
// A connection that sends no whole request in this time is dropped.
constexpr int kRequestTimeoutMs = 10000;

QString SocketName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

int Remaining(const QDeadlineTimer& deadline) {
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

// Why the socket gave no answer, in the user's terms where the system's text says little.
std::string NoAnswer(const QLocalSocket& socket, const std::string& path, int timeoutMs) {
    std::string why;
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError:
        why = "there is no socket " + path;
        break;
    case QLocalSocket::ConnectionRefusedError:
        why = "the socket " + path + " refuses connections";
        break;
    default:
        why = socket.errorString().toStdString();
    }
    const std::string wait = timeoutMs % 1000 == 0 ? std::to_string(timeoutMs / 1000) + " seconds"
                                                   : std::to_string(timeoutMs) + " ms";
    return "it did not answer within " + wait + " (" + why + ")";
}

} // namespace

InstanceServer::InstanceServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const std::string& path, std::string* error) {
    const QString name = SocketName(path);
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(name)) return true;
    if (error) *error = server_->errorString().toStdString();
    return false;
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        Read(socket);
    }
}

void InstanceServer::Read(QLocalSocket* socket) {
    if (socket->property("answered").toBool()) return;
    const QByteArray head = socket->peek(kHeadSize);
    if (!QByteArray(kMagic).startsWith(head.left(kMagicSize))) {
        socket->abort();
        return;
    }
    if (head.size() < kHeadSize) return;
    const char kind = head[kMagicSize];
    const quint32 length = qFromBigEndian<quint32>(head.constData() + kMagicSize + 1);
    if ((kind != 'F' && kind != 'O') || (kind == 'F') != (length == 0) || length > kMaxPath) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeadSize + qsizetype(length)) return;
    const QByteArray request = socket->read(kHeadSize + qsizetype(length));
    socket->setProperty("answered", true);
    std::optional<std::string> document;
    if (kind == 'O') document = request.mid(kHeadSize).toStdString();
    const char reply = static_cast<char>(handler_(document));
    socket->write(&reply, 1);
    socket->flush();
    socket->disconnectFromServer();
}

InstanceAnswer AskRunningInstance(const std::string& path, const std::optional<std::string>& document,
                                  int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    InstanceAnswer answer;
    // The lock is taken before the running instance listens: while it starts, there is no
    // socket yet, or a refused one that an earlier run left.
    for (;;) {
        socket.connectToServer(SocketName(path));
        if (socket.waitForConnected(Remaining(deadline))) break;
        if (deadline.hasExpired()) {
            answer.error = NoAnswer(socket, path, timeoutMs);
            return answer;
        }
        socket.abort();
        QThread::msleep(50);
    }
    QByteArray request(kMagic, kMagicSize);
    request += document ? 'O' : 'F';
    const quint32 length = document ? quint32(document->size()) : 0;
    char lengthBytes[4];
    qToBigEndian(length, lengthBytes);
    request.append(lengthBytes, 4);
    if (document) request += QByteArray::fromStdString(*document);
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(Remaining(deadline))) break;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(Remaining(deadline))) break;
    char reply = 0;
    if (!socket.getChar(&reply) ||
        (reply != char(InstanceReply::Front) && reply != char(InstanceReply::Same) &&
         reply != char(InstanceReply::Open))) {
        answer.error = NoAnswer(socket, path, timeoutMs);
        return answer;
    }
    answer.reply = InstanceReply(reply);
    return answer;
}
