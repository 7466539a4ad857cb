// The currencies and upgrade resources of the player; each names one counter of the profile. Prices,
// shortfalls and rewards are all counted in these.
#pragma once

namespace grim {

enum class Resource {
    Coins = 0,
    Gems = 1,
    Keys = 2,
    Magnet = 3,
    PotionEnchanter = 4,
    Shield = 5,
    ScoreBoost = 6,
    Eye = 7,
    Brain = 8
};

}  // namespace grim
