// A suggested way to get a missing resource: watching a rewarded video, for its reward. The economy,
// the resurrection offer and the menu windows hand a tapped suggestion of this kind to ProcessAction.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/player/CastleManager.h"
#include "game/shop/SuggestionRewardAction.h"

namespace grim {

class Camera;

class SuggestionWatchRV : public SuggestionRewardAction {
public:
    explicit SuggestionWatchRV(const CastleManager::PriceConstructor& iReward) : SuggestionRewardAction(iReward) {}

    Kind kind() const override { return Kind::WatchRV; }

    // Offline: the no-connection notice on iGuiCamera, and iOnComplete is not called. Online
    // without a video: nothing at all. A watched video credits the reward, saves, calls iOnComplete
    // and plays the reward sound; one not watched only calls iOnComplete. iOnComplete may be empty.
    static void ProcessAction(const Ref<Camera>& iGuiCamera, SuggestionWatchRV& iAction, const std::function<void()>& iOnComplete);
};

}  // namespace grim
