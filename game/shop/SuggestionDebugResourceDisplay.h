// A debug row's action: shows one missing entry with what the player holds. No strategy makes it;
// its row has no working button.
#pragma once

#include "game/player/CastleManager.h"
#include "game/shop/SuggestionAction.h"

namespace grim {

class SuggestionDebugResourceDisplay : public SuggestionAction {
public:
    explicit SuggestionDebugResourceDisplay(const CastleManager::PriceConstructor& iResource) : mResource(iResource) {}

    Kind kind() const override { return Kind::DebugResource; }

    CastleManager::PriceConstructor mResource;
};

}  // namespace grim
