#include "engine/platform/CurlFtpClient.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Settings.h"

namespace grim {

TEST(CurlFtpClientTest, PathsThatCouldBreakOutAreRefused) {
    struct Case {
        const char* path;
        bool safe;
    };
    for (const Case c : {Case{"/QV2ErrorLogs/", true}, Case{"/QV2ErrorLogs/Error Logs on Mon 07.03.2022/Error Log.txt", true},
                         Case{"/a/..b/c", true}, Case{"", false}, Case{"relative/x", false}, Case{"/a/../b", false},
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

TEST(CurlFtpClientTest, OnlyFtpServersAreUsed) {
    Settings settings;
    settings.Set(SettingKey::ErrorLogServer, "http://127.0.0.1:1");
    LogCapture log;
    CurlFtpClient client(settings);
    EXPECT_FALSE(client.MakeFolder("/QV2ErrorLogs/").ok);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not an ftp or ftps address"));
}

}  // namespace grim
