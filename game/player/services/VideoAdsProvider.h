// The video-ad network behind the ad controller: it loads its two placements by itself and passes
// each show result straight to the caller. It has no banner.
#pragma once

#include <string>

#include "game/player/services/IAdsProvider.h"

namespace grim {

class IAdNetwork;

class VideoAdsProvider : public IAdsProvider {
public:
    static constexpr const char* video = "interstitialVideo";
    static constexpr const char* rewardedVideo = "rewardedVideo";

    explicit VideoAdsProvider(IAdNetwork& iNetwork) : mNetwork(iNetwork) {}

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

private:
    IAdNetwork& mNetwork;
};

}  // namespace grim
