// The game's compiled-in tuning values: boost and monster durations by upgrade level, upgrade and
// chest prices, pick-up drop rhythm, coin density and the monster potion. Read statically by the
// economy, the road's pick-up planning and the run; the start-up calls Initialize once.
#pragma once

#include <array>

namespace grim {

class GameConfig {
public:
    GameConfig() = delete;

    static constexpr int maxBoostLevel = 10;
    static constexpr int maxMonsterLifetimeLevel = 15;

    // Price of the next upgrade, indexed by the current level.
    static constexpr std::array<int, 10> boostUpgradePrice = {10, 40, 70, 100, 130, 160, 190, 220, 250, 280};
    static constexpr std::array<int, 10> multiplyUpgradePrice = {100,  500,   1000,  2500,  5000,
                                                                 10000, 20000, 30000, 40000, 50000};

    // Seconds at level 1 and at level 10.
    static constexpr float boostTimeMin = 2.5f;
    static constexpr float boostTimeMax = 15.0f;
    static constexpr float monsterLifetimeMin = 10.0f;
    static constexpr float monsterLifetimeMax = 30.0f;

    // Seconds of game time after a gem, or a boost, before another one is planned.
    static constexpr float GemDropTime = 60.0f;
    static constexpr float BoostDropTime = 10.0f;
    static constexpr float CoinsPerLengthUnit = 0.8f;

    static constexpr int MonsterChargeGemPrice = 3;
    static constexpr int KeyChestPrice = 5;
    static constexpr int GoldChestPrice = 260;
    static constexpr int InitialScoreMultiplier = 0;

    // Coins that fill the monster potion: normally, with EasyMonsterTransform, in the tutorial.
    static constexpr int monsterPotionCharge = 500;
    static constexpr int monsterPotionChargeAbility = 400;
    static constexpr int monsterPotionChargeTutorial = 30;
    static constexpr int SuperCoinValue = 3;

    // The values are fixed at compile time; the start-up still calls this at its data step.
    static void Initialize();

    // Seconds; sinusoidal ease-out of (level - 1) / 9 without clamping the level, so levels past 10
    // fall back a little and levels below 1 give the minimum.
    static float GetBoostDuration(int iBoostLevel);
    static float GetMonsterEffectDuration(int iMonsterLifeTimeLevel);

    // The level is clamped to the table.
    static int GetBoostUpgradePrice(int iBoostLevel);
    static int GetScoreMultiplierPrice(int iMultiplierLevel);
};

}  // namespace grim
