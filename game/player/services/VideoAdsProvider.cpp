/*
 * Forwards the ad controller's calls to the ad network, using the interstitial kind for plain
 * videos and the rewarded kind for rewarded ones.
 */
#include "game/player/services/VideoAdsProvider.h"

#include "engine/core/Log.h"
#include "engine/platform/IAdNetwork.h"

namespace grim {

using Kind = IAdNetwork::Kind;

bool VideoAdsProvider::IsInitialized() const { return mNetwork.IsInitialized(); }

void VideoAdsProvider::Initialize() { mNetwork.Initialize(GameID, testMode); }

bool VideoAdsProvider::IsVideoLoaded() const { return mNetwork.IsLoaded(Kind::Interstitial); }

void VideoAdsProvider::ShowVideo(std::function<void()> iOnClosed) {
    Log::Info("VideoAds Show Video");
    // With no video loaded the callback is not called at all, so a caller that waits for it should
    // ask IsVideoLoaded first.
    if (!IsVideoLoaded()) return;
    mNetwork.Show(Kind::Interstitial, [onClosed = std::move(iOnClosed)](IAdNetwork::ShowResult) {
        if (onClosed) onClosed();
    });
}

bool VideoAdsProvider::IsRewardedVideoLoaded() const { return mNetwork.IsLoaded(Kind::RewardedVideo); }

void VideoAdsProvider::ShowRewardedVideo(std::function<void(bool)> iOnClosed) {
    Log::Info("VideoAds Show Rewarded");
    // As in ShowVideo, returning here leaves the callback uncalled.
    if (!IsRewardedVideoLoaded()) return;
    mNetwork.Show(Kind::RewardedVideo, [onClosed = std::move(iOnClosed)](IAdNetwork::ShowResult iResult) {
        if (onClosed) onClosed(iResult == IAdNetwork::ShowResult::Finished);
    });
}

}  // namespace grim
