/*
 * Builds a whole Platform over a temporary data folder and checks that its services work together.
 * The tests that need settings write settings.json before they construct the Platform, because the
 * values are expected as soon as the constructor returns. Platform::Current() must find the
 * instance while it lives and throw once it is gone. Game time moves only when a test advances
 * mTime, so a frame here is an Advance() followed by platform.Update(), which carries the time
 * check, the sign-in and the ad loads forward.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoggingUrlOpener.h"
#include "tests/engine/platform/LoopbackHttpServer.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace grim {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(test::MakeTempFolder("platform")); }
    Time mTime;
};

TEST_F(PlatformTest, ReadsItsSettingsFromTheDataFolderAndIsCurrentWhileItLives) {
    ASSERT_TRUE(
        Files::WriteText(DataFolder::Path("settings.json"), R"({"storeAddress": "https://example.org/store"})"));
    EXPECT_FALSE(Platform::Exists());
    {
        Platform platform(mTime, true);
        EXPECT_EQ(&Platform::Current(), &platform);
        EXPECT_EQ(platform.settings().Get(SettingKey::StoreAddress), "https://example.org/store");
        EXPECT_TRUE(platform.urlOpener().Open(platform.settings().Get(SettingKey::StoreAddress)));
        ASSERT_NE(dynamic_cast<LoggingUrlOpener*>(&platform.urlOpener()), nullptr);
        // The file this change leads to is looked for after the Platform is gone, at the end of
        // the test.
        platform.preferences().SetInt("Debug Gui Autoturn", 1);
    }
    EXPECT_FALSE(Platform::Exists());
    EXPECT_THROW(Platform::Current(), GameError);
    EXPECT_TRUE(Files::Exists(DataFolder::Path("prefs.json")));
}

TEST_F(PlatformTest, UpdateDrivesTheCheckerOverTheSuppliedParts) {
    test::LoopbackHttpServer server;
    const std::string settings = "{\"timeAddress\": \"" + server.Url("/time") + "\"}";
    ASSERT_TRUE(Files::WriteText(DataFolder::Path("settings.json"), settings));
    Platform::Parts parts;
    // Only the device network is replaced; the request itself still travels over HTTP to the
    // loopback server.
    parts.device = std::make_unique<test::ScriptedDeviceNetwork>();
    Platform platform(mTime, true, std::move(parts));
    std::vector<ReachabilityChecker::Status> changes;
    const CallbackListSubscription listening = platform.reachability().statusChanged().Add(
        [&](ReachabilityChecker::Status iStatus) { changes.push_back(iStatus); });
    ASSERT_TRUE(test::PumpUntil(
        [&] {
            mTime.Advance(1.0f / 60.0f);
            platform.Update();
        },
        [&] { return platform.reachability().status() == ReachabilityChecker::Status::Verified; }));
    EXPECT_EQ(changes.front(), ReachabilityChecker::Status::PendingVerification);
}

TEST_F(PlatformTest, GameServiceAndAdsCompleteThroughUpdate) {
    ASSERT_TRUE(Files::WriteText(DataFolder::Path("settings.json"),
                                 R"({"mobileAdsAppId": "app", "mobileAdsBannerId": "b"})"));
    Platform platform(mTime, true);
    bool signedIn = false;
    platform.gameService().Authenticate([&](bool iSuccess, const std::string&) { signedIn = iSuccess; });
    platform.mobileAds().Initialize(platform.settings().Get(SettingKey::MobileAdsAppId), false);
    platform.mobileAds().Load(IAdNetwork::Kind::Banner);
    // 30 frames of 0.1 s make 3 s of game time, in which both the sign-in and the banner load must
    // finish.
    for (int i = 0; i < 30; ++i) {
        mTime.Advance(0.1f);
        platform.Update();
    }
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(platform.mobileAds().IsShowing(IAdNetwork::Kind::Banner));
    // Initializing the mobile network must not initialize the video one.
    EXPECT_FALSE(platform.videoAds().IsInitialized());
}

}  // namespace grim
