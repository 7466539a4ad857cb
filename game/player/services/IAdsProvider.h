// One ad network as the ad controller asks it: ready queries, show calls and the banner, with a
// priority per kind (a higher one is asked first). The controller holds one per network.
#pragma once

#include <functional>

namespace grim {

class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    virtual bool IsInitialized() const = 0;
    int BannerPriority() const { return mBannerPriority; }
    void SetBannerPriority(int iPriority) { mBannerPriority = iPriority; }
    int VideoPriority() const { return mVideoPriority; }
    void SetVideoPriority(int iPriority) { mVideoPriority = iPriority; }
    int RewardedVideoPriority() const { return mRewardedVideoPriority; }
    void SetRewardedVideoPriority(int iPriority) { mRewardedVideoPriority = iPriority; }

    virtual void Initialize() = 0;
    // An interstitial is ready.
    virtual bool IsVideoLoaded() const = 0;
    virtual void ShowVideo(std::function<void()> iOnClosed) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    // iOnClosed learns whether the video was watched to the end.
    virtual void ShowRewardedVideo(std::function<void(bool)> iOnClosed) = 0;
    virtual bool IsBannerLoaded() const = 0;
    virtual bool IsBannerActive() const = 0;
    virtual void ShowBanner() = 0;
    virtual void CloseBanner() = 0;
    // Main thread, once per frame.
    virtual void Update() {}

private:
    int mBannerPriority = 0;
    int mVideoPriority = 0;
    int mRewardedVideoPriority = 0;
};

}  // namespace grim
