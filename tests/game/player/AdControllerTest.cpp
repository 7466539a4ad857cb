/*
 * Drives the ad controller and its providers against scripted networks on a clock the tests move
 * by hand. Start puts a provider on each network and hands both to the controller; Frames then
 * moves time, networks, routines and controller on together, because loads, retries and the result
 * of a shown video arrive as frames pass. A network is scripted before the step it should affect.
 * The run-end test uses a provider with fixed answers instead, to look at the counting of runs
 * alone.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/RoutineService.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StandInAdNetwork.h"
#include "game/player/services/AdController.h"
#include "game/player/services/MobileAdsProvider.h"
#include "game/player/services/VideoAdsProvider.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace grim {
namespace {

using Kind = IAdNetwork::Kind;

// The two stand-in networks behind a controller, stepped frame by frame on a test clock.
class AdControllerTest : public testing::Test {
protected:
    explicit AdControllerTest(bool iWithIds = true) {
        // The ids have to be stored before the mobile network is built from the settings below.
        // With false they stay unset, and no network has anything to offer.
        if (iWithIds) {
            mSettings.Set(SettingKey::VideoAdsGameId, "game");
            mSettings.Set(SettingKey::MobileAdsAppId, "app");
            mSettings.Set(SettingKey::MobileAdsInterstitialId, "inter");
            mSettings.Set(SettingKey::MobileAdsRewardedVideoId, "reward");
            mSettings.Set(SettingKey::MobileAdsBannerId, "banner");
        }
        mVideo = StandInAdNetwork::VideoAds(mTime);
        mMobile = StandInAdNetwork::MobileAds(mSettings, mTime);
        // Without a delay, a successful load is finished within the two frames the tests step
        // after Start.
        mVideo->SetLoadDelay(0.0f);
        mMobile->SetLoadDelay(0.0f);
    }
    void Start() {
        std::vector<std::unique_ptr<IAdsProvider>> providers;
        providers.push_back(std::make_unique<VideoAdsProvider>(*mVideo, mSettings.Get(SettingKey::VideoAdsGameId), false));
        providers.push_back(std::make_unique<MobileAdsProvider>(*mMobile, mRoutines, mDevice, mSettings.Get(SettingKey::MobileAdsAppId)));
        // The index serves as the priority and the larger number is preferred: the mobile provider
        // with 1 goes ahead of the video provider with 0.
        for (int i = 0; i < 2; ++i) {
            providers[i]->SetBannerPriority(i);
            providers[i]->SetVideoPriority(i);
            providers[i]->SetRewardedVideoPriority(i);
        }
        mController = mEngine.scene().CreateObject("AdController")->AddComponent<AdController>();
        // The controller owns the providers from here on, but the networks stay with the fixture,
        // so a test can go on scripting and inspecting them.
        mController->Initialize(std::move(providers));
    }
    void Frames(int iCount, float iDelta = 0.1f) {
        for (int i = 0; i < iCount; ++i) {
            // Time moves first so that the updates after it see the new time. The controller comes
            // last, so it can react to what the networks and routines did in the same frame.
            mTime.Advance(iDelta);
            mVideo->Update();
            mMobile->Update();
            mRoutines.Advance(mTime);
            mController->Update();
        }
    }

    Engine mEngine;
    Settings mSettings;
    Time mTime;
    RoutineService mRoutines;
    test::ScriptedDeviceNetwork mDevice;
    std::unique_ptr<StandInAdNetwork> mVideo;
    std::unique_ptr<StandInAdNetwork> mMobile;
    Ref<AdController> mController;
};

TEST_F(AdControllerTest, RewardedVideoComesFromTheHigherPriorityNetworkThatHasOne) {
    struct Case {
        bool mobileFails;
        bool mobileShows;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.mobileFails);
        // The mobile network is replaced while no controller uses it: the first round has not
        // started one yet, and each round destroys its own at the end.
        mMobile = StandInAdNetwork::MobileAds(mSettings, mTime);
        mMobile->SetLoadDelay(0.0f);
        mMobile->SetLoadsFail(c.mobileFails);
        Start();
        Frames(2);
        ASSERT_TRUE(mController->isRewardedVideoAvailable());
        // Empty until the callback runs, so a callback that never came is not mistaken for the
        // answer false.
        std::optional<bool> watched;
        mController->ShowRewardedVideo(AdController::Placement::Suggestion, [&](bool iWatched) { watched = iWatched; });
        EXPECT_EQ(mMobile->IsShowing(Kind::RewardedVideo), c.mobileShows);
        EXPECT_EQ(mVideo->IsShowing(Kind::RewardedVideo), !c.mobileShows);
        Frames(3);
        EXPECT_EQ(watched, std::optional<bool>(true));
        mEngine.scene().Destroy(mController->sceneObject());
    }
}

TEST_F(AdControllerTest, RewardedVideoClosedEarlyReportsFalseAndTheNextOneLoadsAtOnce) {
    Start();
    Frames(2);
    mMobile->SetShowResult(IAdNetwork::ShowResult::Skipped);
    std::vector<bool> results;
    mController->ShowRewardedVideo(AdController::Placement::Resurrection, [&](bool iWatched) { results.push_back(iWatched); });
    // Showing uses up the loaded video at once, before any frame is stepped.
    EXPECT_FALSE(mMobile->IsLoaded(Kind::RewardedVideo));
    Frames(3);
    EXPECT_EQ(results, std::vector<bool>{false}) << "delivered once, in a frame update";
    // Three frames are 0.3 seconds, far less than the 45 second retry wait, so closing a video
    // early does not put the next load behind that wait.
    EXPECT_TRUE(mMobile->IsLoaded(Kind::RewardedVideo));
}

TEST_F(AdControllerTest, FailedLoadsAreRetriedAfterTheirWaitOnceTheInternetIsReachable) {
    // The frame counts below are worked out from these waits, so changing a wait means working
    // them out again.
    EXPECT_EQ(MobileAdsProvider::RetryClock, RoutineClock::Real);
    EXPECT_EQ(MobileAdsProvider::InterstitialRetrySeconds, 30.0f);
    EXPECT_EQ(MobileAdsProvider::RewardedVideoRetrySeconds, 45.0f);
    mMobile->SetLoadsFail(true);
    mDevice.reachable = false;
    mTime.SetTimeScale(0.0f);  // the waits run on real time, also while the game is paused
    Start();
    Frames(2);
    // From here on a load would succeed, so only the wait and the connection hold it back.
    mMobile->SetLoadsFail(false);
    // 0.2 + 28 = 28.2 seconds have passed since the start, short of the 30 the interstitial waits.
    Frames(28, 1.0f);
    EXPECT_FALSE(mMobile->IsLoaded(Kind::Interstitial)) << "still waiting";
    // At 34.2 seconds the interstitial's wait is over and only the connection is lacking.
    Frames(6, 1.0f);
    EXPECT_FALSE(mMobile->IsLoaded(Kind::Interstitial)) << "waiting for the internet";
    mDevice.reachable = true;
    Frames(3);
    EXPECT_TRUE(mMobile->IsLoaded(Kind::Interstitial));
    EXPECT_FALSE(mMobile->IsLoaded(Kind::RewardedVideo)) << "its wait is longer";
    // The three short frames ended at 34.5 seconds; twelve more make 46.5, past the rewarded
    // video's 45.
    Frames(12, 1.0f);
    EXPECT_TRUE(mMobile->IsLoaded(Kind::RewardedVideo));
}

TEST_F(AdControllerTest, BannerShowsFromTheMobileNetworkAndHidingWithoutOneDoesNothing) {
    Start();
    EXPECT_NO_THROW(mController->HideBanner());
    // Requested before any frame has let a banner load. The request is kept, and the banner is on
    // screen two frames later.
    mController->ShowBanner(0, AdController::Placement::EndGame);
    Frames(2);
    EXPECT_TRUE(mMobile->IsShowing(Kind::Banner));
    mController->HideBanner();
    EXPECT_FALSE(mMobile->IsShowing(Kind::Banner));
}

class AdControllerWithoutIdsTest : public AdControllerTest {
protected:
    AdControllerWithoutIdsTest() : AdControllerTest(false) {}
};

TEST_F(AdControllerWithoutIdsTest, NoReadyNetworkAnswersFalseAtOnceAndShowsNothing) {
    Start();
    Frames(3);
    EXPECT_FALSE(mController->isRewardedVideoAvailable());
    EXPECT_FALSE(mController->isInterstitialAvailable());
    std::vector<bool> results;
    // No frame follows this call: with nothing to show, the answer comes from inside it, whereas
    // the result of a shown video waits for a frame update.
    mController->ShowRewardedVideo(AdController::Placement::Resurrection, [&](bool iWatched) { results.push_back(iWatched); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(mMobile->IsShowing(Kind::RewardedVideo));
    EXPECT_FALSE(mVideo->IsShowing(Kind::RewardedVideo));
}

// A provider whose interstitial is ready as scripted, counting the ones shown.
class ScriptedProvider : public IAdsProvider {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    bool IsVideoLoaded() const override { return ready; }
    // The completion callback is dropped, so the controller never hears that the interstitial
    // ended; the run-end rhythm must not depend on it.
    void ShowVideo(std::function<void()>) override { ++shown; }
    bool IsRewardedVideoLoaded() const override { return false; }
    void ShowRewardedVideo(std::function<void(bool)>) override {}
    bool IsBannerLoaded() const override { return false; }
    bool IsBannerActive() const override { return false; }
    void ShowBanner() override {}
    void CloseBanner() override {}

    bool ready = true;
    int shown = 0;
};

TEST(AdControllerRunEndTest, InterstitialAtTheThirdRunThenEverySecondWhenOneIsLoaded) {
    struct Case {
        int unavailableCall;  // the one finished run without an interstitial (0: none)
        std::vector<int> shownAt;
    };
    // An interstitial that is due but not loaded moves to the next run, and the spacing of two
    // counts from there: none at run 3 gives 4 and 6. Run 4 is not due in the usual rhythm, so
    // having none there changes nothing.
    const Case cases[] = {{0, {3, 5, 7}}, {3, {4, 6}}, {4, {3, 5, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unavailableCall);
        Engine engine;
        auto provider = std::make_unique<ScriptedProvider>();
        // Moving the unique_ptr hands over ownership but leaves the object in place, so this
        // reference holds for as long as the controller keeps the provider.
        ScriptedProvider& scripted = *provider;
        std::vector<std::unique_ptr<IAdsProvider>> providers;
        providers.push_back(std::move(provider));
        Ref<AdController> controller = engine.scene().CreateObject("AdController")->AddComponent<AdController>();
        controller->Initialize(std::move(providers));
        std::vector<int> shownAt;
        for (int call = 1; call <= 7; ++call) {
            // Calls run from 1 to 7, so an unavailableCall of 0 never matches and the provider is
            // ready throughout.
            scripted.ready = call != c.unavailableCall;
            const int before = scripted.shown;
            controller->OnRunningSessionEnd();
            if (scripted.shown > before) shownAt.push_back(call);
        }
        EXPECT_EQ(shownAt, c.shownAt);
    }
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST(VideoAdsProviderTest, TheNetworkStartsWithTheGameIdAndTestModeItIsHanded) {
    Settings settings;
    Time time;
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        auto network = StandInAdNetwork::VideoAds(time);
        VideoAdsProvider provider(*network, "game-7", testMode);
        // Neither the clock nor the network is stepped afterwards, so the provider has to report
        // itself initialized as soon as this returns.
        provider.Initialize();
        ASSERT_TRUE(provider.IsInitialized());
        EXPECT_EQ(network->accountId(), "game-7");
        EXPECT_EQ(network->testMode(), testMode);
    }
    auto network = StandInAdNetwork::VideoAds(time);
    VideoAdsProvider withoutId(*network, "", true);
    withoutId.Initialize();
    EXPECT_FALSE(withoutId.IsInitialized());
}

}  // namespace
}  // namespace grim
