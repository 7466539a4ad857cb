// The video-ad network behind the ad controller: it loads its two placements by itself and passes
// each show result straight to the caller. It has no banner.
#pragma once

#include <string>
#include <utility>

#include "game/player/services/IAdsProvider.h"

namespace grim {

class IAdNetwork;

class VideoAdsProvider : public IAdsProvider {
public:
    static constexpr const char* video = "interstitialVideo";
    static constexpr const char* rewardedVideo = "rewardedVideo";

    VideoAdsProvider(IAdNetwork& iNetwork, std::string iGameId, bool iTestMode)
        : GameID(std::move(iGameId)), testMode(iTestMode), mNetwork(iNetwork) {}

    bool IsInitialized() const override;
    void Initialize() override;
    bool IsVideoLoaded() const override;
    void ShowVideo(std::function<void()> iOnClosed) override;
    bool IsRewardedVideoLoaded() const override;
    // True only when the network reports the video finished; skipped or failed give false.
    void ShowRewardedVideo(std::function<void(bool)> iOnClosed) override;
    bool IsBannerLoaded() const override { return false; }
    bool IsBannerActive() const override { return false; }
    void ShowBanner() override {}
    void CloseBanner() override {}

    // The network's account, from the settings.
    std::string GameID;
    bool testMode = false;

private:
    IAdNetwork& mNetwork;
};

}  // namespace grim
