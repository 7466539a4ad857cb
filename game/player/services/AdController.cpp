/*
 * Chooses which ad provider answers each request and forwards the frame update to the providers.
 * Start builds the provider list unless one was handed in; later requests go through AnyReady for
 * a yes or no, or through FirstReady for the provider that will show the ad. Both initialize a
 * provider they meet uninitialized and pass over it for that request, so asking for ads also
 * retries initialization. The run-end count and the blocker popup are kept apart from the list.
 */
#include "game/player/services/AdController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/SceneCamera.h"
#include "game/player/services/AdvertisementControlBlockerPopup.h"
#include "game/player/services/MobileAdsProvider.h"
#include "game/player/services/VideoAdsProvider.h"

namespace grim {

Ref<AdController> AdController::CreateAdController() {
    Ref<SceneObject> root = Engine::Current().scene().CreateObject("AdController");
    return root->AddComponent<AdController>();
}

// Providers handed in before the start are kept.
void AdController::Start() {
    if (providers.empty()) Initialize();
}

void AdController::Update() {
    for (auto& provider : providers) provider->Update();
}

void AdController::Initialize() {
    if (!Platform::Exists()) {
        Log::Warning("AdController: no platform, so no ad network");
        Initialize({});
        return;
    }
    Platform& platform = Platform::Current();
    std::vector<std::unique_ptr<IAdsProvider>> made;
    const Settings& settings = platform.settings();
    made.push_back(std::make_unique<VideoAdsProvider>(platform.videoAds(), settings.Get(SettingKey::VideoAdsGameId), false));
    made.push_back(std::make_unique<MobileAdsProvider>(platform.mobileAds(), platform.routines(), platform.device(),
                                                       settings.Get(SettingKey::MobileAdsAppId)));
    // The index becomes the priority and FirstReady sorts downwards, so the last provider in the
    // list is asked first: mobile ads with 1 before video ads with 0.
    for (int i = 0; i < static_cast<int>(made.size()); ++i) {
        made[i]->SetBannerPriority(i);
        made[i]->SetVideoPriority(i);
        made[i]->SetRewardedVideoPriority(i);
    }
    Initialize(std::move(made));
}

void AdController::Initialize(std::vector<std::unique_ptr<IAdsProvider>> iProviders) {
    // The rvalue picks the Providers assignment that takes the list over; the copy assignment
    // would leave the current providers in place. Earlier providers are destroyed here, before the
    // new ones are initialized.
    providers = std::move(iProviders);
    for (auto& provider : providers) provider->Initialize();
}

// Walks in list order, since priority cannot change a yes or no. It stops at the first ready
// provider, so uninitialized ones behind it are not started by this call.
bool AdController::AnyReady(bool (IAdsProvider::*iReady)() const) {
    for (auto& provider : providers) {
        if (!provider->IsInitialized()) {
            provider->Initialize();
            continue;
        }
        if (((*provider).*iReady)()) return true;
    }
    return false;
}

IAdsProvider* AdController::FirstReady(Priority iPriority, bool (IAdsProvider::*iReady)() const) {
    std::vector<IAdsProvider*> ordered;
    for (auto& provider : providers) ordered.push_back(provider.get());
    // The sort works on borrowed pointers, so the owning list keeps its order.
    std::stable_sort(ordered.begin(), ordered.end(), [iPriority](IAdsProvider* a, IAdsProvider* b) { return (a->*iPriority)() > (b->*iPriority)(); });
    for (IAdsProvider* provider : ordered) {
        if (!provider->IsInitialized()) {
            provider->Initialize();
            continue;
        }
        if ((provider->*iReady)()) return provider;
    }
    return nullptr;
}

bool AdController::isRewardedVideoAvailable() { return AnyReady(&IAdsProvider::IsRewardedVideoLoaded); }

bool AdController::isInterstitialAvailable() { return AnyReady(&IAdsProvider::IsVideoLoaded); }

void AdController::ShowRewardedVideo(Placement, const std::function<void(bool)>& iOnEndCallback) {
    Log::Info("ShowRewardedVideo");
    if (IAdsProvider* provider = FirstReady(&IAdsProvider::RewardedVideoPriority, &IAdsProvider::IsRewardedVideoLoaded)) {
        provider->ShowRewardedVideo(iOnEndCallback);
        return;
    }
    if (iOnEndCallback) iOnEndCallback(false);
}

void AdController::ShowInterstitial(Placement, const std::function<void(bool)>&) {
    if (IAdsProvider* provider = FirstReady(&IAdsProvider::VideoPriority, &IAdsProvider::IsVideoLoaded)) provider->ShowVideo({});
}

void AdController::ShowBanner(int, Placement) {
    if (IAdsProvider* provider = FirstReady(&IAdsProvider::BannerPriority, &IAdsProvider::IsBannerLoaded)) provider->ShowBanner();
}

void AdController::HideBanner() {
    for (auto& provider : providers) provider->CloseBanner();
}

void AdController::OnRunningSessionEnd() {
    // The increment below also runs after a shown ad, so the count restarts at 1, not 0: runs 1
    // and 2 raise it to 2, run 3 shows and leaves 1, run 4 raises it to 2, run 5 shows again.
    // While no interstitial is ready the count keeps growing, and the next run end that finds one
    // shows it.
    if (mRunEndInterstitialCalls >= ShowInterstitialAfterRunEndCalls && isInterstitialAvailable()) {
        ShowInterstitial(Placement::AfterRun, {});
        mRunEndInterstitialCalls = 0;
    }
    ++mRunEndInterstitialCalls;
}

AdvertisementControlBlockerPopup* AdController::controlBlockerPopup() const {
    const GuiPopup* current = PopupManager::currentPopup();
    // The stored pointer is compared but not dereferenced, because the popup manager may already
    // have freed a closed popup.
    return current && current == mControlBlockerPopup ? mControlBlockerPopup : nullptr;
}

void AdController::SetControlBlockerPopup(AdvertisementControlBlockerPopup* iPopup) {
    if (AdvertisementControlBlockerPopup* stored = controlBlockerPopup()) stored->EndPopup();
    mControlBlockerPopup = iPopup;
}

Camera* AdController::popupCamera() const {
    SceneCamera* sceneCamera = CommonObjects::sceneCamera();
    return sceneCamera ? &sceneCamera->camera() : nullptr;
}

}  // namespace grim
