/*
 * Turns show requests into network calls and network events back into callbacks. A show call
 * stores the caller's function, the closed event raises an atomic flag, and Update clears the flag
 * and runs the function. Loads start in Initialize and are renewed after use: the interstitial as
 * soon as it is shown, the rewarded video when it closes. Failed loads of these two go through
 * StartRetry, while the banner has no retry.
 */
#include "game/player/services/MobileAdsProvider.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/IDeviceNetwork.h"

namespace grim {

using Kind = IAdNetwork::Kind;
using Event = IAdNetwork::Event;

MobileAdsProvider::MobileAdsProvider(IAdNetwork& iNetwork, RoutineService& iRoutines, const IDeviceNetwork& iDevice,
                                     std::string iAppId)
    : appId(std::move(iAppId)), mNetwork(iNetwork), mRoutines(iRoutines), mDevice(iDevice) {
    mEvents = mNetwork.events().Add([this](Kind iKind, Event iEvent) { OnNetworkEvent(iKind, iEvent); });
}

MobileAdsProvider::~MobileAdsProvider() = default;

bool MobileAdsProvider::IsInitialized() const { return mNetwork.IsInitialized(); }

void MobileAdsProvider::Initialize() {
    mNetwork.Initialize(appId, false);
    if (!mNetwork.IsInitialized()) return;
    mNetwork.Load(Kind::Interstitial);
    mNetwork.Load(Kind::RewardedVideo);
}

bool MobileAdsProvider::IsVideoLoaded() const { return mNetwork.IsLoaded(Kind::Interstitial); }

void MobileAdsProvider::ShowVideo(std::function<void()> iOnClosed) {
    Log::Info("MobileAds Show Viewo");
    if (!IsVideoLoaded()) return;
    interstitialClosed = std::move(iOnClosed);
    mNetwork.Show(Kind::Interstitial, {});
    // The next interstitial starts loading while this one plays.
    mNetwork.Load(Kind::Interstitial);
}

bool MobileAdsProvider::IsRewardedVideoLoaded() const { return mNetwork.IsLoaded(Kind::RewardedVideo); }

void MobileAdsProvider::ShowRewardedVideo(std::function<void(bool)> iOnClosed) {
    Log::Info("MobileAds Show Rewarded");
    if (!IsRewardedVideoLoaded()) return;
    rewardVideoClosed = std::move(iOnClosed);
    // Cleared before Show because the reward event may arrive from another thread at once and a
    // later reset could wipe it out. Without the reset, the result of the previous video would
    // carry over.
    rewardVideoFinished = false;
    mNetwork.Show(Kind::RewardedVideo, {});
}

void MobileAdsProvider::ShowBanner() {
    Log::Info("MobileAds Show Banner");
    // An earlier banner is taken down first, and the new one counts as active only when its loaded
    // event arrives.
    mNetwork.Hide(Kind::Banner);
    iBannerActive = false;
    mBannerView = true;
    mNetwork.Load(Kind::Banner);
}

void MobileAdsProvider::CloseBanner() {
    if (!mBannerView) return;
    mNetwork.Hide(Kind::Banner);
    mBannerView = false;
    // A destroyed banner raises no closed event: it is no longer active either way.
    iBannerActive = false;
}

void MobileAdsProvider::Update() {
    // The exchange reads and clears in one step, so a closed event landing just after it is kept
    // for the next frame. It stands first in the condition so that the flag is cleared even when
    // there is no callback.
    if (isInterstitialClosed.exchange(false) && interstitialClosed) interstitialClosed();
    if (isRewardVideoClosed.exchange(false) && rewardVideoClosed) rewardVideoClosed(rewardVideoFinished);
}

void MobileAdsProvider::OnNetworkEvent(Kind iKind, Event iEvent) {
    switch (iKind) {
        case Kind::Interstitial:
            if (iEvent == Event::Closed) isInterstitialClosed = true;
            if (iEvent == Event::FailedToLoad) StartRetry(iKind, InterstitialRetrySeconds);
            break;
        case Kind::RewardedVideo:
            // Rewarded followed by Closed makes the next Update pass true to the caller; Closed
            // alone passes false.
            if (iEvent == Event::Rewarded) rewardVideoFinished = true;
            if (iEvent == Event::Closed) {
                isRewardVideoClosed = true;
                mNetwork.Load(Kind::RewardedVideo);
            }
            if (iEvent == Event::FailedToLoad) StartRetry(iKind, RewardedVideoRetrySeconds);
            break;
        case Kind::Banner:
            if (iEvent == Event::Loaded) iBannerActive = true;
            if (iEvent == Event::Closed) iBannerActive = false;
            break;
    }
}

void MobileAdsProvider::StartRetry(Kind iKind, float iSeconds) {
    // A retry outliving its provider (which may outlive the routines too) does nothing.
    const std::weak_ptr<const int> alive = mAlive;
    Routine retry;
    // The alive test comes before any member is reached through this, and an expired one also ends
    // the wait, so the routine does not linger until the internet returns.
    retry.WaitSeconds(iSeconds, RetryClock)
        .WaitUntil([this, alive] { return alive.expired() || mDevice.IsInternetReachable(); })
        .Then([this, alive, iKind] {
            // Another request may have loaded the ad during the wait. If this load fails too, its
            // event starts the next retry.
            if (!alive.expired() && !mNetwork.IsLoaded(iKind)) mNetwork.Load(iKind);
        });
    mRoutines.Start(std::move(retry));
}

}  // namespace grim
