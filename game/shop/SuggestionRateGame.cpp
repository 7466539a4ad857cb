/*
 * Runs a tapped rating suggestion by handing its reward, the userRated flag and the StoreAddress
 * setting to the shared RewardVisit.
 */
#include "game/shop/SuggestionRateGame.h"

#include "game/player/PlayerProfile.h"

namespace grim {

void SuggestionRateGame::ProcessAction(const Ref<Camera>& iGuiCamera, SuggestionRateGame& iAction, const std::function<void()>& iOnComplete) {
    RewardVisit(iGuiCamera, iAction.reward, &PlayerProfile::userRated, SettingKey::StoreAddress, iOnComplete);
}

}  // namespace grim
