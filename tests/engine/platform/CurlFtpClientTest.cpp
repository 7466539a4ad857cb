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
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(client.ListNames("/QV2ErrorLogs/").ok);
    EXPECT_FALSE(client.Store("/QV2ErrorLogs/a.txt", "text").ok);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "errorLogServer"));
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("pw12ab34"), std::string::npos);
}

TEST(CurlFtpClientTest, UploadWorkersRacingWithoutAServerWarnOnce) {
    Settings settings;
    LogCapture log;
    CurlFtpClient client(settings);
    constexpr int Workers = 8;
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
    settings.Set(SettingKey::ErrorLogServer, server.Address() + "/");
    settings.Set(SettingKey::ErrorLogUser, "uploader");
    settings.Set(SettingKey::ErrorLogPassword, "pw12ab34");
    CurlFtpClient client(settings);

    EXPECT_FALSE(client.ListNames("/QV2ErrorLogs/").ok);
    EXPECT_TRUE(client.MakeFolder("/QV2ErrorLogs/").ok);
    EXPECT_TRUE(server.HasFolder("/QV2ErrorLogs"));
    EXPECT_TRUE(client.ListNames("/QV2ErrorLogs/").ok);
    const FtpResult again = client.MakeFolder("/QV2ErrorLogs/");
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.code, 550);
    ASSERT_TRUE(client.MakeFolder("/QV2ErrorLogs/Error Logs on Mon 07.03.2022/").ok);

    const std::string path = "/QV2ErrorLogs/Error Logs on Mon 07.03.2022/Error Log on Mon 07.03.2022 At 14:05 PM.txt";
    const FtpResult missing = client.FileSize(path);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.code, 550);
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
    EXPECT_EQ(result.code, 530);
    EXPECT_EQ(result.error.find("wrong456"), std::string::npos);
}

}  // namespace grim
