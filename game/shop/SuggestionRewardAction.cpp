/*
 * Pays out suggestion rewards and opens the page that goes with them. RewardVisit checks the
 * network first, so offline it changes neither the profile nor the resources.
 */
#include "game/shop/SuggestionRewardAction.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/NetworkController.h"

namespace grim {

void SuggestionRewardAction::ShowNoInternetNotification(const Ref<Camera>& iGuiCamera) {
    PopupManager::Open<NotificationPopup>(iGuiCamera, TextManager::GetText(NoInternetTextKey), nullptr);
}

void SuggestionRewardAction::CreditReward(const CastleManager::PriceConstructor& iReward) {
    ProfileManager::SaveResources({iReward});
    ProfileManager::SaveActiveProfile();
}

void SuggestionRewardAction::OpenAddress(SettingKey iAddress) {
    // Only the opening is skipped here; RewardVisit still goes on to its callback and sound.
    if (!Platform::Exists()) {
        Log::Warning("Suggestion: no platform to open the page with");
        return;
    }
    Platform& platform = Platform::Current();
    platform.urlOpener().Open(platform.settings().Get(iAddress));
}

void SuggestionRewardAction::RewardVisit(const Ref<Camera>& iGuiCamera, const CastleManager::PriceConstructor& iReward,
                                         bool PlayerProfile::*iFlag, SettingKey iAddress, const std::function<void()>& iOnComplete) {
    if (!NetworkController::isNetworkVerified()) {
        ShowNoInternetNotification(iGuiCamera);
        if (iOnComplete) iOnComplete();
        return;
    }
    // The member pointer lets one routine mark either visit. It is written before CreditReward
    // because that call saves the active profile, and a flag set later would miss that save.
    // Without a profile the flag is skipped and the remaining steps still run.
    if (PlayerProfile* profile = ProfileManager::profile()) profile->*iFlag = true;
    CreditReward(iReward);
    OpenAddress(iAddress);
    if (iOnComplete) iOnComplete();
    SoundSystem::PlayAudioClipGroup(RewardSoundGroup, 1.0f);
}

}  // namespace grim
