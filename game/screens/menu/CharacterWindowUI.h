// The family of the character and monster windows: the upgradable values they list (which the
// profile's progressions count too) and the widgets and controls the two windows are built from.
#pragma once

namespace grim::CharacterWindowUI {

enum class BoostType { Magnet = 0, Shield = 1, PotionEnchanter = 2, ScoreMultiplier = 3, MonsterLifetime = 4, ScoreBoost = 5, TypeCount = 6 };

// The member's name; "" outside the enumeration.
constexpr const char* BoostTypeName(BoostType iType) {
    switch (iType) {
        case BoostType::Magnet: return "Magnet";
        case BoostType::Shield: return "Shield";
        case BoostType::PotionEnchanter: return "PotionEnchanter";
        case BoostType::ScoreMultiplier: return "ScoreMultiplier";
        case BoostType::MonsterLifetime: return "MonsterLifetime";
        case BoostType::ScoreBoost: return "ScoreBoost";
        case BoostType::TypeCount: break;
    }
    return "";
}

}  // namespace grim::CharacterWindowUI
