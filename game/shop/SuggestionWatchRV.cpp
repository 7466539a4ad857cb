/*
 * Shows a rewarded video and pays its reward from the completion callback, so crediting happens
 * after the ad reports back and not when the row is tapped.
 */
#include "game/shop/SuggestionWatchRV.h"

#include "game/framework/SoundSystem.h"
#include "game/framework/states/CommonObjects.h"
#include "game/player/services/AdController.h"
#include "game/player/services/NetworkController.h"

namespace grim {

void SuggestionWatchRV::ProcessAction(const Ref<Camera>& iGuiCamera, SuggestionWatchRV& iAction, const std::function<void()>& iOnComplete) {
    if (!NetworkController::isNetworkVerified()) {
        ShowNoInternetNotification(iGuiCamera);
        return;
    }
    AdController* ads = CommonObjects::adController();
    if (!ads || !ads->isRewardedVideoAvailable()) return;
    // Copied: the video may end after the popup that held the action is gone.
    const CastleManager::PriceConstructor reward = iAction.reward;
    // iOnComplete is captured by value too, since the reference parameter may be gone when the
    // callback runs. An unwatched video skips the credit and the sound but still reports
    // completion.
    ads->ShowRewardedVideo(AdController::Placement::Suggestion, [reward, iOnComplete](bool iWatched) {
        if (!iWatched) {
            if (iOnComplete) iOnComplete();
            return;
        }
        CreditReward(reward);
        if (iOnComplete) iOnComplete();
        SoundSystem::PlayAudioClipGroup(RewardSoundGroup, 1.0f);
    });
}

}  // namespace grim
