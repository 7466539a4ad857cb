// A suggested way to get a missing resource: watching a rewarded video, for its reward. The economy and the
// resurrection screen hand a tapped suggestion of this kind to ProcessAction.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/player/CastleManager.h"
#include "game/shop/SuggestionAction.h"

namespace grim {

class Camera;

class SuggestionWatchRV : public SuggestionAction {
public:
    Kind kind() const override { return Kind::WatchRV; }
    CastleManager::PriceConstructor reward;

    // iOnComplete may be empty.
    static void ProcessAction(const Ref<Camera>& iGuiCamera, SuggestionWatchRV& iAction, const std::function<void()>& iOnComplete);
};

}  // namespace grim
