/*
 * Turns upgrade levels into durations, eased between a minimum and a maximum, and into prices read
 * from tables.
 */
#include "game/framework/GameConfig.h"

#include <algorithm>
#include <cmath>

#include "game/framework/Easing.h"

namespace grim {

namespace {

// Level 1 gives iMin and level 10 gives iMax. Level 4 has progress 1/3, whose sine is 0.5, so it
// already lies halfway.
float DurationByLevel(int iLevel, float iMin, float iMax) {
    // In float, so the extreme levels cannot overflow the subtraction.
    const float progress = (static_cast<float>(iLevel) - 1.0f) / 9.0f;
    const float eased = Easing::Ease(EaseType::SinusoidalOut, progress);
    // Level 0 gives a sine of about -0.17; the clamp raises it to 0, so the result is iMin.
    return std::lerp(iMin, iMax, std::clamp(eased, 0.0f, 1.0f));
}

template <std::size_t N>
int PriceAtLevel(const std::array<int, N>& iTable, int iLevel) {
    // Levels below 0 read the first entry and levels past the end the last; N must be at least 1.
    return iTable[static_cast<std::size_t>(std::clamp(iLevel, 0, static_cast<int>(N) - 1))];
}

}  // namespace

void GameConfig::Initialize() {}

float GameConfig::GetBoostDuration(int iBoostLevel) {
    return DurationByLevel(iBoostLevel, boostTimeMin, boostTimeMax);
}

float GameConfig::GetMonsterEffectDuration(int iMonsterLifeTimeLevel) {
    return DurationByLevel(iMonsterLifeTimeLevel, monsterLifetimeMin, monsterLifetimeMax);
}

int GameConfig::GetBoostUpgradePrice(int iBoostLevel) {
    return PriceAtLevel(boostUpgradePrice, iBoostLevel);
}

int GameConfig::GetScoreMultiplierPrice(int iMultiplierLevel) {
    return PriceAtLevel(multiplyUpgradePrice, iMultiplierLevel);
}

}  // namespace grim
