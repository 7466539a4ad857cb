#include "game/player/CastleManager.h"

#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

CastleManager::Price::Price(const std::vector<PriceConstructor>& iPriceConstructors) {
    for (const PriceConstructor& entry : iPriceConstructors) {
        switch (entry.resourceType) {
            case Resource::Coins: coins = entry.value; break;
            case Resource::Gems: gems = entry.value; break;
            case Resource::Keys: keys = entry.value; break;
            case Resource::Magnet: magnet = entry.value; break;
            case Resource::PotionEnchanter: potionEnchanter = entry.value; break;
            case Resource::Shield: shield = entry.value; break;
            case Resource::ScoreBoost: scoreBoost = entry.value; break;
            case Resource::Eye: eye = entry.value; break;
            case Resource::Brain: brain = entry.value; break;
            default:
                throw ArgumentOutOfRangeError("resourceType", std::to_string(static_cast<int>(entry.resourceType)));
        }
    }
}

}  // namespace grim
