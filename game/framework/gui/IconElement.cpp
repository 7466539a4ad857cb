/*
 * Maps an icon type to the path of its picture with one switch, and ends in a single throw for
 * whatever has no picture.
 */
#include "game/framework/gui/IconElement.h"

#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

// The switch has no default, which lets a compiler that checks enum switches point out a newly
// added type without a case. Such a type would otherwise reach the throw at run time.
std::string IconElement::GetTextureLocation(IconType iIcon) {
    switch (iIcon) {
        case IconType::Potion: return "Gui/Prorotype/Icons/Icon_Potion_Whiteframe";
        case IconType::Gem: return "Gui/Prorotype/Icons/Icon_Gem_Whiteframe";
        case IconType::Key: return "Gui/Prorotype/Icons/Icon_Key_Whiteframe";
        case IconType::Movie: return "Gui/Prorotype/Icons/Icon_Movie";
        case IconType::NoWiFi: return "Gui/Prorotype/Icons/Icon_NoWiFi";
        case IconType::SocialLike: return "Gui/Prorotype/Icons/Icon_SocialLike";
        case IconType::GameRate: return "Gui/Prorotype/Icons/Icon_RateGame";
        case IconType::Skip: return "Gui/Prorotype/Icons/Icon_Skip";
        case IconType::Brain: return "Gui/Prorotype/Icons/Icon_Brain";
        case IconType::Eye: return "Gui/Prorotype/Icons/Icon_Eye";
        case IconType::Mutation: return "Gui/Prorotype/Icons/Icon_Mutant";
        case IconType::MutationMax: return "Gui/Prorotype/Icons/Icon_MutantMax";
        case IconType::BoostBoost: return "Gui/Prorotype/Icons/Boosts/Boost_Small_Icon";
        case IconType::BoostShield: return "Gui/Prorotype/Icons/Boosts/Shield_Small_Icon";
        case IconType::BoostMagnet: return "Gui/Prorotype/Icons/Boosts/Magnet_Small_Icon";
        case IconType::BoostLightning: return "Gui/Prorotype/Icons/Boosts/Lightning_Small_Icon";
        // Leaves the switch for the throw below, the same way out as a number cast from outside
        // the enumeration.
        case IconType::Share: break;
    }
    // The error carries the numeric value, so Share is reported as 8.
    throw ArgumentOutOfRangeError("iIcon", std::to_string(static_cast<int>(iIcon)));
}

}  // namespace grim
