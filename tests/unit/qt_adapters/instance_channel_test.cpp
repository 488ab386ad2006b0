// SPDX-License-Identifier: MIT
// The channel between a later start and the running instance: a request reaches the running
// side with the path's bytes exactly and its answer comes back; a stranger's bytes on the socket
// are dropped without holding up the requests after them; no running side is reported after the
// wait.
#include "qt_adapters/instance_channel.h"

#include "common/test_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The test's folder, named without the trailing '/'.
struct TempDir {
    TestFolder folder;
    std::string path = folder.Path().substr(0, folder.Path().size() - 1);
};

// Asks from another thread, as another process would, while this thread serves.
InstanceAnswer Ask(const std::string& socket, const std::optional<std::string>& document) {
    std::future<InstanceAnswer> asked =
        std::async(std::launch::async, [&] { return AskRunningInstance(socket, document, 5000); });
    while (asked.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return asked.get();
}

} // namespace

TEST(InstanceChannel, RequestsCrossExactlyAndStrangersAreDropped) {
    int argc = 1;
    char name[] = "instance_channel_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    TempDir dir;
    const std::string socket = dir.path + "/filter_cfg.socket";
    std::vector<std::optional<std::string>> received;
    InstanceServer server([&](const std::optional<std::string>& document) {
        received.push_back(document);
        return document ? InstanceReply::Open : InstanceReply::Front;
    });
    std::string error;
    ASSERT_TRUE(server.Listen(socket, &error)) << error;

    QLocalSocket stranger;
    stranger.connectToServer(QString::fromStdString(socket));
    ASSERT_TRUE(stranger.waitForConnected(1000));
    stranger.write("GET / HTTP/1.0\r\n\r\n");
    stranger.flush();

    const std::string path = "/home/u/caf\xe9 a\nb.ini"; // not UTF-8, with a line break
    EXPECT_EQ(Ask(socket, path).reply, InstanceReply::Open);
    EXPECT_EQ(Ask(socket, std::nullopt).reply, InstanceReply::Front);
    EXPECT_EQ(received, (std::vector<std::optional<std::string>>{path, std::nullopt}));
    const QDeadlineTimer deadline(2000);
    while (stranger.state() != QLocalSocket::UnconnectedState && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(stranger.state(), QLocalSocket::UnconnectedState);
}

TEST(InstanceChannel, NoRunningSideIsReportedAfterTheWait) {
    TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    const InstanceAnswer answer = AskRunningInstance(dir.path + "/filter_cfg.socket", "/a.ini", 300);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(answer.reply);
    EXPECT_EQ(answer.error,
              "it did not answer within 300 ms (there is no socket " + dir.path + "/filter_cfg.socket)");
}
