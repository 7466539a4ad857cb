// The common part of the suggestions that pay a reward at once (a rewarded video, the social page,
// rating the game): the reward, their rank among the suggestions, and the crediting and notices
// their ProcessAction share. The economy, the resurrection offer and the menu windows run them.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/platform/SettingKey.h"
#include "game/player/CastleManager.h"
#include "game/shop/SuggestionAction.h"

namespace grim {

class Camera;
class PlayerProfile;

class SuggestionRewardAction : public SuggestionAction {
public:
    static constexpr const char* NoInternetTextKey = "Popop_NoInternetNotification";
    static constexpr const char* RewardSoundGroup = "GUI_Suggestion_Reward";

    explicit SuggestionRewardAction(const CastleManager::PriceConstructor& iReward) : reward(iReward) {}

    int priority() const override { return 3; }
    int DisplayOrder() const override { return 3; }

    CastleManager::PriceConstructor reward;

    // Hands the address the setting holds to the desktop's opener as it stands; an empty one opens
    // nothing (the rate-me popup opens the store page this way too).
    static void OpenAddress(SettingKey iAddress);

protected:
    // The no-connection notice on iGuiCamera.
    static void ShowNoInternetNotification(const Ref<Camera>& iGuiCamera);
    // Credits iReward and saves the profile.
    static void CreditReward(const CastleManager::PriceConstructor& iReward);
    // The social page and the rating: online, the profile's flag is set, the reward credited and
    // saved, the address of iAddress opened, iOnComplete called and the reward sound played;
    // offline, the notice, then iOnComplete.
    static void RewardVisit(const Ref<Camera>& iGuiCamera, const CastleManager::PriceConstructor& iReward, bool PlayerProfile::*iFlag,
                            SettingKey iAddress, const std::function<void()>& iOnComplete);
};

}  // namespace grim
