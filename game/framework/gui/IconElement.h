// An icon in a complex button's row (a gem before a price, a film before a video offer); it keeps
// its size when the row is too wide.
#pragma once

#include <string>

#include "game/framework/gui/ButtonConstructionElement.h"

namespace grim {

class IconElement : public ButtonConstructionElement {
public:
    enum class IconType {
        Potion = 0,
        Gem = 1,
        Key = 2,
        Movie = 3,
        NoWiFi = 4,
        SocialLike = 5,
        GameRate = 6,
        Skip = 7,
        Share = 8,
        Brain = 9,
        Eye = 10,
        Mutation = 11,
        MutationMax = 12,
        BoostBoost = 13,
        BoostShield = 14,
        BoostMagnet = 15,
        BoostLightning = 16,
    };

    explicit IconElement(IconType iIconType) : ButtonConstructionElement(0.085f, false), mIconType(iIconType) {}

    IconType iconType() const { return mIconType; }

    // The icon's picture; Share has none and, like a value outside the enumeration, throws
    // ArgumentOutOfRangeError naming "iIcon".
    static std::string GetTextureLocation(IconType iIcon);

private:
    IconType mIconType;
};

}  // namespace grim
