/*
 * Checks the FTP client used to upload error logs: which paths it accepts, what it logs when the
 * server setting is missing or unusable, and how its requests turn out against a loopback server.
 * The client takes server, user and password from Settings, and a request reports its outcome in a
 * result with ok, code and error instead of throwing. The last test holds a request open on a bare
 * socket to show that another thread can interrupt it.
 */
#include "engine/platform/CurlFtpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/platform/Settings.h"
#include "tests/engine/platform/LoopbackFtpServer.h"

namespace grim {

TEST(CurlFtpClientTest, PathsThatCouldBreakOutAreRefused) {
    struct Case {
        const char* path;
        bool safe;
    };
    // A path must start with a slash, hold no segment that is exactly two dots and contain no
    // control characters. "/a/..b/c" passes because "..b" is an ordinary name. A CR LF would end
    // the FTP command and let the rest of the path run as a command of its own.
    for (const Case c : {Case{"/QV2ErrorLogs/", true},
                         Case{"/QV2ErrorLogs/Error Logs on Mon 07.03.2022/Error Log.txt", true}, Case{"/a/..b/c", true},
                         Case{"", false}, Case{"relative/x", false}, Case{"/a/../b", false},
                         Case{"/..", false}, Case{"/a\r\nDELE b", false}, Case{"/a\tb", false}}) {
        EXPECT_EQ(IFtpClient::IsSafePath(c.path), c.safe) << c.path;
    }
}

TEST(CurlFtpClientTest, WithoutAServerEveryRequestFailsAndTheFirstWarns) {
    Settings settings;
    settings.Set(SettingKey::ErrorLogUser, "uploader");
    settings.Set(SettingKey::ErrorLogPassword, "pw12ab34");
    LogCapture log;
    CurlFtpClient client(settings);
    // Building the client without a server is silent; the warning comes with the first request,
    // and the second request fails without adding another.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(client.ListNames("/QV2ErrorLogs/").ok);
    EXPECT_FALSE(client.Store("/QV2ErrorLogs/a.txt", "text").ok);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "errorLogServer"));
    // The password must not appear in a log entry of any level.
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("pw12ab34"), std::string::npos);
}

TEST(CurlFtpClientTest, UploadWorkersRacingWithoutAServerWarnOnce) {
    Settings settings;
    LogCapture log;
    CurlFtpClient client(settings);
    constexpr int Workers = 8;
    // A starting gate: each worker counts itself in and spins until all eight are there, so their
    // first requests overlap as closely as possible and compete for the single warning.
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < Workers; ++i) {
        workers.emplace_back([&] {
            ++ready;
            while (ready.load() < Workers) std::this_thread::yield();
            EXPECT_FALSE(client.FileSize("/QV2ErrorLogs/a.txt").ok);
        });
    }
    for (std::thread& worker : workers) worker.join();
    // Messages from the workers are delivered here, after the join, so the count covers all of
    // them.
    Log::DeliverQueued();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(CurlFtpClientTest, OnlyFtpServersAreUsed) {
    Settings settings;
    settings.Set(SettingKey::ErrorLogServer, "http://127.0.0.1:1");
    LogCapture log;
    CurlFtpClient client(settings);
    EXPECT_FALSE(client.MakeFolder("/QV2ErrorLogs/").ok);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not an ftp or ftps address"));
}

TEST(CurlFtpClientTest, TheUploadersRequestsAgainstALoopbackServer) {
    test::LoopbackFtpServer server("uploader", "pw12ab34");
    Settings settings;
    // The address ends in a slash and the paths begin with one, so the client has to cope with
    // both when it joins them.
    settings.Set(SettingKey::ErrorLogServer, server.Address() + "/");
    settings.Set(SettingKey::ErrorLogUser, "uploader");
    settings.Set(SettingKey::ErrorLogPassword, "pw12ab34");
    CurlFtpClient client(settings);

    // Listing a folder that does not exist fails, which tells the caller to make it.
    EXPECT_FALSE(client.ListNames("/QV2ErrorLogs/").ok);
    EXPECT_TRUE(client.MakeFolder("/QV2ErrorLogs/").ok);
    EXPECT_TRUE(server.HasFolder("/QV2ErrorLogs"));
    EXPECT_TRUE(client.ListNames("/QV2ErrorLogs/").ok);
    const FtpResult again = client.MakeFolder("/QV2ErrorLogs/");
    EXPECT_FALSE(again.ok);
    // 550 is the FTP reply for an action not taken because the file or folder is unavailable. Here
    // the folder already exists; further down the same code means that the file is missing.
    EXPECT_EQ(again.code, 550);
    ASSERT_TRUE(client.MakeFolder("/QV2ErrorLogs/Error Logs on Mon 07.03.2022/").ok);

    // Spaces and a colon in the name must reach the server unchanged.
    const std::string path = "/QV2ErrorLogs/Error Logs on Mon 07.03.2022/Error Log on Mon 07.03.2022 At 14:05 PM.txt";
    const FtpResult missing = client.FileSize(path);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.code, 550);
    // The stored file must match byte for byte, including the two UTF-8 bytes of the accented
    // letter and the trailing blank line.
    ASSERT_TRUE(client.Store(path, "Error\ncaf\xC3\xA9\n\n").ok);
    EXPECT_EQ(server.File(path), "Error\ncaf\xC3\xA9\n\n");
    EXPECT_TRUE(client.FileSize(path).ok);
}

TEST(CurlFtpClientTest, AWrongPasswordFailsWithoutShowingIt) {
    test::LoopbackFtpServer server("uploader", "right123");
    Settings settings;
    settings.Set(SettingKey::ErrorLogServer, server.Address());
    settings.Set(SettingKey::ErrorLogUser, "uploader");
    settings.Set(SettingKey::ErrorLogPassword, "wrong456");
    CurlFtpClient client(settings);
    const FtpResult result = client.ListNames("/");
    EXPECT_FALSE(result.ok);
    // 530 is the FTP reply for a failed login.
    EXPECT_EQ(result.code, 530);
    EXPECT_EQ(result.error.find("wrong456"), std::string::npos);
}

// A server that accepts the connection and never greets: a request waits for its time-out unless
// the client is interrupted.
TEST(CurlFtpClientTest, AnInterruptedClientEndsTheRequestInFlightAndRefusesTheNext) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one and getsockname reads it back for the server
    // address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Nothing here calls accept: the kernel completes the connection by itself, and the client
    // then waits for a greeting that does not come.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof(address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    Settings settings;
    settings.Set(SettingKey::ErrorLogServer, "ftp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    CurlFtpClient client(settings);

    // Written by the worker and read only after join, so it needs no lock.
    FtpResult inFlight;
    std::thread worker([&] { inFlight = client.FileSize("/QV2ErrorLogs/a.txt"); });
    // Interrupted once the connection waits in the listener's queue.
    pollfd waiting{listener, POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 10000), 1);
    client.Interrupt(true);
    worker.join();
    EXPECT_FALSE(inFlight.ok);
    // This is libcurl's own text for a transfer stopped from a callback. The next request fails
    // with the client's text instead, because the interruption stays in force and stops it before
    // it starts.
    EXPECT_EQ(inFlight.error, "Operation was aborted by an application callback");
    const FtpResult next = client.ListNames("/QV2ErrorLogs/");
    EXPECT_FALSE(next.ok);
    EXPECT_EQ(next.error, "The request was interrupted");
    ::close(listener);
}

}  // namespace grim
