// A suggested way to get a missing resource: visiting the social page, for its reward. The economy and the
// resurrection screen hand a tapped suggestion of this kind to ProcessAction.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/player/CastleManager.h"
#include "game/shop/SuggestionAction.h"

namespace grim {

class Camera;

class SuggestionLikeSocial : public SuggestionAction {
public:
    Kind kind() const override { return Kind::LikeSocial; }
    CastleManager::PriceConstructor reward;

    // iOnComplete may be empty.
    static void ProcessAction(const Ref<Camera>& iGuiCamera, SuggestionLikeSocial& iAction, const std::function<void()>& iOnComplete);
};

}  // namespace grim
