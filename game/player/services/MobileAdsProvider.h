// The mobile-ads network behind the ad controller: it keeps one interstitial and the rewarded video
// loading or loaded, retries a failed load, and shows a banner at the top of the screen. The
// network's events only set flags, whatever thread delivers them; Update turns them into the
// callers' callbacks on the main thread, at most one of each kind per frame.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/CallbackListSubscription.h"
#include "engine/platform/IAdNetwork.h"
#include "engine/platform/RoutineService.h"
#include "game/player/services/IAdsProvider.h"

namespace grim {

class IDeviceNetwork;

class MobileAdsProvider : public IAdsProvider {
public:
    // Waits after a failed load, on the real-time clock (ads load on real time, also while paused).
    static constexpr float InterstitialRetrySeconds = 30.0f;
    static constexpr float RewardedVideoRetrySeconds = 45.0f;
    static constexpr RoutineClock RetryClock = RoutineClock::Real;

    MobileAdsProvider(IAdNetwork& iNetwork, RoutineService& iRoutines, const IDeviceNetwork& iDevice, std::string iAppId);
    ~MobileAdsProvider() override;
    MobileAdsProvider(const MobileAdsProvider&) = delete;
    MobileAdsProvider& operator=(const MobileAdsProvider&) = delete;

    bool IsInitialized() const override;
    void Initialize() override;
    bool IsVideoLoaded() const override;
    void ShowVideo(std::function<void()> iOnClosed) override;
    bool IsRewardedVideoLoaded() const override;
    void ShowRewardedVideo(std::function<void(bool)> iOnClosed) override;
    bool IsBannerLoaded() const override { return true; }
    bool IsBannerActive() const override { return iBannerActive; }
    void ShowBanner() override;
    void CloseBanner() override;
    void Update() override;

    // The network's application id, from the settings.
    std::string appId;

private:
    void OnNetworkEvent(IAdNetwork::Kind iKind, IAdNetwork::Event iEvent);
    // Waits, then waits for the internet, then loads again if the ad is still missing.
    void StartRetry(IAdNetwork::Kind iKind, float iSeconds);

    IAdNetwork& mNetwork;
    RoutineService& mRoutines;
    const IDeviceNetwork& mDevice;
    CallbackListSubscription mEvents;
    const std::shared_ptr<const int> mAlive = std::make_shared<const int>(0);
    std::function<void()> interstitialClosed;
    std::function<void(bool)> rewardVideoClosed;
    std::atomic<bool> rewardVideoFinished{false};
    std::atomic<bool> isInterstitialClosed{false};
    std::atomic<bool> isRewardVideoClosed{false};
    std::atomic<bool> iBannerActive{false};
    bool mBannerView = false;
};

}  // namespace grim
