// Puts the ad networks behind one controller: whether a rewarded video or an interstitial is ready,
// showing them, and counting finished runs for the run-end interstitial. A component on its own
// scene object "AdController", created at start-up; its start hook initializes the providers.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace grim {

// [placeholder] no ad provider is created yet: no video is ever available
class AdController : public ComponentOf<AdController> {
public:
    // Where an ad is asked for; nothing of it is passed on.
    enum class Placement { Unspecified = 0, Resurrection = 1, AfterRun = 2, MenuOffer = 3, Suggestion = 4, EndGame = 5 };

    // Creates the scene object "AdController" carrying the controller.
    static Ref<AdController> CreateAdController();

    void Start() override;
    void Initialize();
    bool isRewardedVideoAvailable() const;
    // iOnEndCallback learns whether the video was watched to the end.
    void ShowRewardedVideo(Placement iPlacement, const std::function<void(bool)>& iOnEndCallback);
    // Counts a finished run towards the run-end interstitial.
    void OnRunningSessionEnd();
};

}  // namespace grim
