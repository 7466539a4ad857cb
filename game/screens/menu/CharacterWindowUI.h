// The family of the character and monster windows: the upgradable values they list (which the
// profile's progressions count too) and the widgets and controls the two windows are built from.
#pragma once

namespace grim::CharacterWindowUI {

enum class BoostType { Magnet = 0, Shield = 1, PotionEnchanter = 2, ScoreMultiplier = 3, MonsterLifetime = 4, ScoreBoost = 5, TypeCount = 6 };

}  // namespace grim::CharacterWindowUI
