// The upgradable values of a character, as the character and monster windows list them and the
// profile's progressions count them. The windows themselves are built with the menu.
#pragma once

namespace grim {

class CharacterWindowUI {
public:
    enum class BoostType { Magnet = 0, Shield = 1, PotionEnchanter = 2, ScoreMultiplier = 3, MonsterLifetime = 4, ScoreBoost = 5, TypeCount = 6 };
};

}  // namespace grim
