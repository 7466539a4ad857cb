// A suggested way to get a missing resource: rating the game, for its reward. The economy, the
// resurrection offer and the menu windows hand a tapped suggestion of this kind to ProcessAction.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/player/CastleManager.h"
#include "game/shop/SuggestionRewardAction.h"

namespace grim {

class Camera;

class SuggestionRateGame : public SuggestionRewardAction {
public:
    explicit SuggestionRateGame(const CastleManager::PriceConstructor& iReward) : SuggestionRewardAction(iReward) {}

    Kind kind() const override { return Kind::RateGame; }

    // Online: the profile's userRated is set, the reward credited and saved, the store page
    // (a setting) opened, iOnComplete called and the reward sound played. Offline: the no-connection
    // notice on iGuiCamera, then iOnComplete. iOnComplete may be empty.
    static void ProcessAction(const Ref<Camera>& iGuiCamera, SuggestionRateGame& iAction, const std::function<void()>& iOnComplete);
};

}  // namespace grim
