// A pick-up on the road (coins, gems, boosts, the milestone bag), dropped by the chased character
// where the pick-up designer planned it.
#pragma once

namespace grim {

// [placeholder] pick-ups are not placed or collected yet: only their kinds exist
class PickUp {
public:
    enum class Type {
        Coin = 0,
        SuperCoin = 1,
        Gem = 2,
        CoinEnchanter = 3,
        Magnet = 4,
        Shield = 5,
        ScoreBoost = 6,
        MilestoneBag = 7,
        TypeCount = 8
    };
};

}  // namespace grim
