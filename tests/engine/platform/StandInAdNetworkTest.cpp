#include "engine/platform/StandInAdNetwork.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace grim {

using Kind = IAdNetwork::Kind;
using Event = IAdNetwork::Event;
using ShowResult = IAdNetwork::ShowResult;

class StandInAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSettings.Set(SettingKey::VideoAdsGameId, "game");
        mSettings.Set(SettingKey::MobileAdsAppId, "app");
        mSettings.Set(SettingKey::MobileAdsInterstitialId, "inter");
        mSettings.Set(SettingKey::MobileAdsRewardedVideoId, "reward");
        mSettings.Set(SettingKey::MobileAdsBannerId, "banner");
    }

    // Takes the network and hands it back, so a test can subscribe in the line that creates it and
    // miss no event. Networks passed through here in one test share mEvents.
    std::unique_ptr<StandInAdNetwork> Listen(std::unique_ptr<StandInAdNetwork> iNetwork) {
        mListening.push_back(iNetwork->events().Add([this](Kind iKind, Event iEvent) { mEvents.emplace_back(iKind, iEvent); }));
        return iNetwork;
    }

    // Each round moves the clock before the update. A bare Update() without this still belongs to
    // the frame before it, and some tests below rely on that.
    void Frames(IAdNetwork& ioNetwork, int iCount, float iDelta = 0.1f) {
        for (int i = 0; i < iCount; ++i) {
            mTime.Advance(iDelta);
            ioNetwork.Update();
        }
    }

    Settings mSettings;
    Time mTime;
    std::vector<std::pair<Kind, Event>> mEvents;
    std::vector<CallbackListSubscription> mListening;
};

TEST_F(StandInAdNetworkTest, TheVideoNetworkLoadsItsPlacementsByItselfAfterTheDelay) {
    auto network = Listen(StandInAdNetwork::VideoAds(mTime));
    network->SetLoadDelay(0.5f);
    EXPECT_FALSE(network->Offers(Kind::Banner));
    network->Initialize("account", false);
    ASSERT_TRUE(network->IsInitialized());
    // Four frames make 0.4 s, short of the 0.5 s delay. Two more make 0.6 s, clearly past it, so
    // the result does not hang on how 0.1f adds up.
    Frames(*network, 4);
    EXPECT_FALSE(network->IsLoaded(Kind::RewardedVideo));
    Frames(*network, 2);
    EXPECT_TRUE(network->IsLoaded(Kind::Interstitial));
    EXPECT_TRUE(network->IsLoaded(Kind::RewardedVideo));
    EXPECT_EQ(mEvents, (std::vector<std::pair<Kind, Event>>{{Kind::Interstitial, Event::Loaded},
                                                           {Kind::RewardedVideo, Event::Loaded}}));
}

TEST_F(StandInAdNetworkTest, ARewardedVideoCompletesAsWatchedOnALaterFrame) {
    auto network = Listen(StandInAdNetwork::MobileAds(mSettings, mTime));
    network->SetLoadDelay(0.0f);
    network->Initialize("account", false);
    network->Load(Kind::RewardedVideo);
    // Even with a delay of 0 the ad is not loaded inside Load(); it takes an update.
    Frames(*network, 1);
    ASSERT_TRUE(network->IsLoaded(Kind::RewardedVideo));
    mEvents.clear();
    std::optional<ShowResult> result;
    network->Show(Kind::RewardedVideo, [&](ShowResult iResult) { result = iResult; });
    EXPECT_TRUE(network->IsShowing(Kind::RewardedVideo));
    // The clock has not moved since Show(), so this update must not deliver the result. Callers
    // can count on the callback never arriving in the frame that asked for the ad.
    network->Update();
    EXPECT_FALSE(result.has_value());
    Frames(*network, 1);
    EXPECT_EQ(result, ShowResult::Finished);
    // The reward is reported before the close, so a listener that acts on Closed already knows
    // whether the video was earned.
    EXPECT_EQ(mEvents, (std::vector<std::pair<Kind, Event>>{{Kind::RewardedVideo, Event::Rewarded},
                                                           {Kind::RewardedVideo, Event::Closed}}));
    // Shown once: the mobile network waits for the next load request.
    EXPECT_FALSE(network->IsLoaded(Kind::RewardedVideo));
}

TEST_F(StandInAdNetworkTest, AnInterstitialAskedForWhileOneShowsLoadsAtOnce) {
    // The mobile-ads provider replaces a shown interstitial at once, while the shown one is still up.
    auto network = Listen(StandInAdNetwork::MobileAds(mSettings, mTime));
    network->SetLoadDelay(0.0f);
    network->Initialize("account", false);
    network->Load(Kind::Interstitial);
    Frames(*network, 1);
    ASSERT_TRUE(network->IsLoaded(Kind::Interstitial));
    mEvents.clear();
    std::optional<ShowResult> result;
    network->Show(Kind::Interstitial, [&](ShowResult iResult) { result = iResult; });
    // The ad on screen is used up, so this asks for its successor. The successor does not count as
    // loaded until the next frame.
    network->Load(Kind::Interstitial);
    EXPECT_TRUE(network->IsShowing(Kind::Interstitial));
    EXPECT_FALSE(network->IsLoaded(Kind::Interstitial));
    Frames(*network, 1);
    EXPECT_EQ(result, ShowResult::Finished);
    EXPECT_FALSE(network->IsShowing(Kind::Interstitial));
    EXPECT_TRUE(network->IsLoaded(Kind::Interstitial));
    // Both happen in the same update, and the old ad closes before the new one is reported as
    // loaded.
    EXPECT_EQ(mEvents, (std::vector<std::pair<Kind, Event>>{{Kind::Interstitial, Event::Closed},
                                                           {Kind::Interstitial, Event::Loaded}}));
    // The new one can be shown in turn.
    result.reset();
    network->Show(Kind::Interstitial, [&](ShowResult iResult) { result = iResult; });
    Frames(*network, 1);
    EXPECT_EQ(result, ShowResult::Finished);
}

TEST_F(StandInAdNetworkTest, AVideoClosedEarlyGivesNoReward) {
    auto network = Listen(StandInAdNetwork::VideoAds(mTime));
    network->SetLoadDelay(0.0f);
    // Sets how the next show ends: as if the player had closed the video before its end.
    network->SetShowResult(ShowResult::Skipped);
    network->Initialize("account", false);
    Frames(*network, 1);
    mEvents.clear();
    std::optional<ShowResult> result;
    network->Show(Kind::RewardedVideo, [&](ShowResult iResult) { result = iResult; });
    Frames(*network, 1);
    EXPECT_EQ(result, ShowResult::Skipped);
    // Closed comes alone, without the Rewarded event that a finished video gives.
    EXPECT_EQ(mEvents, (std::vector<std::pair<Kind, Event>>{{Kind::RewardedVideo, Event::Closed}}));
    // The video network loads its placement again by itself.
    Frames(*network, 1);
    EXPECT_TRUE(network->IsLoaded(Kind::RewardedVideo));
}

TEST_F(StandInAdNetworkTest, ShowingWithoutALoadedAdFailsOnALaterFrame) {
    auto network = StandInAdNetwork::MobileAds(mSettings, mTime);
    network->Initialize("account", false);
    std::optional<ShowResult> result;
    // Nothing was loaded, and the mobile network does not load by itself. The failure still comes
    // through the callback on a later frame, never from inside Show().
    network->Show(Kind::Interstitial, [&](ShowResult iResult) { result = iResult; });
    network->Update();
    EXPECT_FALSE(result.has_value());
    Frames(*network, 1);
    EXPECT_EQ(result, ShowResult::Failed);
}

TEST_F(StandInAdNetworkTest, AFailingCallbackDoesNotSwallowTheEventsAfterIt) {
    auto network = Listen(StandInAdNetwork::MobileAds(mSettings, mTime));
    network->SetLoadDelay(0.0f);
    network->Initialize("account", false);
    LogCapture log;
    // No interstitial is loaded, so the callback runs with a failure in the next update, and
    // throws there. The load requested after it falls due in the same update and must still
    // complete.
    network->Show(Kind::Interstitial, [](ShowResult) { throw std::runtime_error("caller broke"); });
    network->Load(Kind::RewardedVideo);
    EXPECT_NO_THROW(Frames(*network, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "caller broke"));
    EXPECT_TRUE(network->IsLoaded(Kind::RewardedVideo));
    EXPECT_EQ(mEvents, (std::vector<std::pair<Kind, Event>>{{Kind::RewardedVideo, Event::Loaded}}));
}

TEST_F(StandInAdNetworkTest, LoadsCanBeMadeToFail) {
    auto network = Listen(StandInAdNetwork::MobileAds(mSettings, mTime));
    network->SetLoadsFail(true);
    network->Initialize("account", false);
    network->Load(Kind::Interstitial);
    Frames(*network, 2);
    EXPECT_FALSE(network->IsLoaded(Kind::Interstitial));
    EXPECT_EQ(mEvents, (std::vector<std::pair<Kind, Event>>{{Kind::Interstitial, Event::FailedToLoad}}));
    // A failure does not stick: the same kind can be asked for again and then loads.
    network->SetLoadsFail(false);
    network->SetLoadDelay(0.0f);
    network->Load(Kind::Interstitial);
    Frames(*network, 1);
    EXPECT_TRUE(network->IsLoaded(Kind::Interstitial));
}

TEST_F(StandInAdNetworkTest, ABannerShowsOnceLoadedAndAHideOvertakesItsLoad) {
    auto network = Listen(StandInAdNetwork::MobileAds(mSettings, mTime));
    network->SetLoadDelay(0.3f);
    network->Initialize("account", false);
    network->Load(Kind::Banner);
    Frames(*network, 1);
    // The banner is hidden 0.1 s into its 0.3 s load. The five frames that follow pass the moment
    // it was due, and it must neither appear nor send an event.
    network->Hide(Kind::Banner);
    Frames(*network, 5);
    EXPECT_FALSE(network->IsShowing(Kind::Banner));
    EXPECT_TRUE(mEvents.empty());
    network->Load(Kind::Banner);
    Frames(*network, 5);
    // A banner needs no Show(): it is on screen as soon as its load completes, here within 0.5 s.
    EXPECT_TRUE(network->IsShowing(Kind::Banner));
    network->Hide(Kind::Banner);
    EXPECT_FALSE(network->IsShowing(Kind::Banner));
}

TEST_F(StandInAdNetworkTest, EmptyIdsKeepTheAdsUnloaded) {
    LogCapture log;
    auto video = Listen(StandInAdNetwork::VideoAds(mTime));
    video->Initialize("", false);
    // The repeated call checks that the warning about the empty id is given once, not on each
    // attempt.
    video->Initialize("", false);
    EXPECT_FALSE(video->IsInitialized());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "videoAdsGameId"));

    mSettings.Set(SettingKey::MobileAdsRewardedVideoId, "");
    auto mobile = Listen(StandInAdNetwork::MobileAds(mSettings, mTime));
    mobile->Initialize("app", false);
    mobile->Load(Kind::RewardedVideo);
    Frames(*mobile, 20);
    EXPECT_FALSE(mobile->IsLoaded(Kind::RewardedVideo));
    // In 2 s of frames the request fails once and is not retried. The video network records into
    // the same list, so this also shows that it sent nothing.
    EXPECT_EQ(mEvents, (std::vector<std::pair<Kind, Event>>{{Kind::RewardedVideo, Event::FailedToLoad}}));
}

}  // namespace grim
