// Puts the ad networks behind one controller: whether a rewarded video or an interstitial is ready,
// showing them and the banner, and counting finished runs for the run-end interstitial. A component
// on its own scene object "AdController", created at start-up; its start hook initializes the
// providers, and its update hands their results to the callers on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/player/services/IAdsProvider.h"

namespace grim {

class AdvertisementControlBlockerPopup;
class Camera;

class AdController : public ComponentOf<AdController> {
public:
    // Where an ad is asked for; nothing of it is passed on.
    enum class Placement { Unspecified = 0, Resurrection = 1, AfterRun = 2, MenuOffer = 3, Suggestion = 4, EndGame = 5 };

    static constexpr int ShowInterstitialAfterRunEndCalls = 2;

    // Creates the scene object "AdController" carrying the controller.
    static Ref<AdController> CreateAdController();

    void Start() override;
    void Update() override;
    // The video-ads provider (priorities 0), then the mobile-ads one (priorities 1), over the
    // platform's two networks; without a platform there are none and no ad is ever ready.
    void Initialize();
    // Tests and other platforms hand their own providers, asked in this order.
    void Initialize(std::vector<std::unique_ptr<IAdsProvider>> iProviders);
    // A provider met uninitialized is initialized and skipped.
    bool isRewardedVideoAvailable();
    bool isInterstitialAvailable();
    // iOnEndCallback learns whether the video was watched to the end; at once false when none is ready.
    void ShowRewardedVideo(Placement iPlacement, const std::function<void(bool)>& iOnEndCallback);
    // The callback is never called.
    void ShowInterstitial(Placement iPlacement, const std::function<void(bool)>& iOnEndCallback);
    void ShowBanner(int iYPixelPosition, Placement iPlacement);
    void HideBanner();
    // The first interstitial at the third finished run, then two runs after each one shown.
    void OnRunningSessionEnd();
    void ShowTestScreen() {}

    // The stored blocker while it is the popup on screen; null once it has closed.
    AdvertisementControlBlockerPopup* controlBlockerPopup() const;
    // Ends the stored blocker before keeping the new one (which may be null).
    void SetControlBlockerPopup(AdvertisementControlBlockerPopup* iPopup);
    // The scene camera's camera, for a blocker over the world; null before the world exists.
    Camera* popupCamera() const;

private:
    using Priority = int (IAdsProvider::*)() const;
    // The first initialized provider, by descending priority (ties in list order), that passes iReady.
    IAdsProvider* FirstReady(Priority iPriority, bool (IAdsProvider::*iReady)() const);
    bool AnyReady(bool (IAdsProvider::*iReady)() const);

    // A clone starts without providers: its own start makes them.
    struct Providers : std::vector<std::unique_ptr<IAdsProvider>> {
        Providers() = default;
        Providers(const Providers&) : std::vector<std::unique_ptr<IAdsProvider>>() {}
        Providers& operator=(const Providers&) { return *this; }
        Providers& operator=(std::vector<std::unique_ptr<IAdsProvider>>&& iList) {
            std::vector<std::unique_ptr<IAdsProvider>>::operator=(std::move(iList));
            return *this;
        }
    };

    Providers providers;
    int mRunEndInterstitialCalls = 0;
    // Owned by the popup manager: only trusted while it is the current popup.
    AdvertisementControlBlockerPopup* mControlBlockerPopup = nullptr;
};

}  // namespace grim
