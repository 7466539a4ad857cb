// One ad network whose rewarded video is ready or not and ends watched or not, as the test says.
#pragma once

#include <functional>

#include "game/player/services/IAdsProvider.h"

namespace grim::test {

class ScriptedRewardedAds : public IAdsProvider {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    bool IsVideoLoaded() const override { return false; }
    void ShowVideo(std::function<void()>) override {}
    bool IsRewardedVideoLoaded() const override { return loaded; }
    void ShowRewardedVideo(std::function<void(bool)> iOnClosed) override {
        ++shown;
        iOnClosed(watched);
    }
    bool IsBannerLoaded() const override { return false; }
    bool IsBannerActive() const override { return false; }
    void ShowBanner() override {}
    void CloseBanner() override {}

    bool loaded = true;
    bool watched = true;
    int shown = 0;
};

}  // namespace grim::test
