// Holds the two price types of the economy: one resource with an amount (a cost, a shortfall or a
// reward, by context) and an amount for every resource at once. The shop, the rewards, the
// suggestions and the run's resources all speak in these.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/player/Resource.h"

namespace grim {

class GuiPriceElement;
class GuiPriceIcon;
class SceneObject;

class CastleManager {
public:
    // Receivers may change value in place (the run doubles rewards before crediting them).
    struct PriceConstructor {
        PriceConstructor() = default;
        PriceConstructor(Resource iResourceType, int iValue) : resourceType(iResourceType), value(iValue) {}

        bool operator==(const PriceConstructor&) const = default;

        Resource resourceType = Resource::Coins;
        int value = 0;
    };

    struct Price {
        Price() = default;
        // Each pair sets (not adds to) its resource's amount, later pairs winning; a resource outside
        // the enumeration throws ArgumentOutOfRangeError.
        explicit Price(const std::vector<PriceConstructor>& iPriceConstructors);
        // A price of one pair, as the list of that pair gives it, without building the list.
        explicit Price(const PriceConstructor& iPriceConstructor);

        // The amount of a resource; null outside the enumeration.
        int* Amount(Resource iResource);
        const int* Amount(Resource iResource) const { return const_cast<Price*>(this)->Amount(iResource); }
        // Any upgrade resource above 0; the three currencies do not count.
        bool isContainsResources() const;
        // One new pair per amount above 0: coins, gems, keys, then the upgrade resources.
        std::vector<PriceConstructor> DeconstructToList() const;
        std::vector<PriceConstructor> DeconstructToArray() const { return DeconstructToList(); }
        // One tag or icon per amount above 0 under iRoot, upgrade resources first, currencies last.
        std::vector<std::unique_ptr<GuiPriceElement>> CreatePriceElements(const Ref<SceneObject>& iRoot) const;
        std::vector<std::unique_ptr<GuiPriceIcon>> CreatePriceIcons(const Ref<SceneObject>& iRoot, float iSize) const;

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

    private:
        void Set(const PriceConstructor& iPriceConstructor);
        // The amounts above 0 in the widgets' order (resources first).
        std::vector<PriceConstructor> WidgetOrder() const;
    };
};

}  // namespace grim
