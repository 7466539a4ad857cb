/*
 * Passes a tapped social suggestion to RewardVisit together with its reward, the profile's liked
 * flag and the address setting.
 */
#include "game/shop/SuggestionLikeSocial.h"

#include "game/player/PlayerProfile.h"

namespace grim {

void SuggestionLikeSocial::ProcessAction(const Ref<Camera>& iGuiCamera, SuggestionLikeSocial& iAction, const std::function<void()>& iOnComplete) {
    RewardVisit(iGuiCamera, iAction.reward, &PlayerProfile::userLikedSocialPage, SettingKey::SocialAddress, iOnComplete);
}

}  // namespace grim
