// Holds the two price types of the economy: one resource with an amount (a cost, a shortfall or a
// reward, by context) and an amount for every resource at once. The shop, the rewards, the
// suggestions and the run's resources all speak in these.
#pragma once

#include <vector>

#include "game/player/Resource.h"

namespace grim {

class CastleManager {
public:
    // Receivers may change value in place (the run doubles rewards before crediting them).
    struct PriceConstructor {
        PriceConstructor() = default;
        PriceConstructor(Resource iResourceType, int iValue) : resourceType(iResourceType), value(iValue) {}

        Resource resourceType = Resource::Coins;
        int value = 0;
    };

    struct Price {
        Price() = default;
        // Each pair sets (not adds to) its resource's amount, later pairs winning; a resource outside
        // the enumeration throws ArgumentOutOfRangeError.
        explicit Price(const std::vector<PriceConstructor>& iPriceConstructors);

        int magnet = 0;
        int potionEnchanter = 0;
        int shield = 0;
        // No resource maps to it: it stays 0 in every price the game builds.
        int scoreMultiplier = 0;
        int scoreBoost = 0;
        int eye = 0;
        int brain = 0;
        int coins = 0;
        int gems = 0;
        int keys = 0;
    };
};

}  // namespace grim
