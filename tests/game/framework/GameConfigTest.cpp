/*
 * Pins the game's tuning numbers and the four lookups built on them, so a changed value or formula
 * shows up as a failed expectation. The two duration lookups ease from a minimum to a maximum
 * along a sine of the level; the two price lookups read a ten-entry table. Case structs pair a
 * level with its expected results, and the loops name the level through SCOPED_TRACE when a check
 * fails.
 */
#include "game/framework/GameConfig.h"

#include <climits>

#include <gtest/gtest.h>

namespace grim {
namespace {

TEST(GameConfigTest, ValuesMatchTheTuningTable) {
    EXPECT_EQ(GameConfig::maxBoostLevel, 10);
    EXPECT_EQ(GameConfig::maxMonsterLifetimeLevel, 15);
    EXPECT_EQ(GameConfig::boostUpgradePrice,
              (std::array<int, 10>{10, 40, 70, 100, 130, 160, 190, 220, 250, 280}));
    EXPECT_EQ(GameConfig::multiplyUpgradePrice,
              (std::array<int, 10>{100, 500, 1000, 2500, 5000, 10000, 20000, 30000, 40000, 50000}));
    EXPECT_EQ(GameConfig::boostTimeMin, 2.5f);
    EXPECT_EQ(GameConfig::boostTimeMax, 15.0f);
    EXPECT_EQ(GameConfig::monsterLifetimeMin, 10.0f);
    EXPECT_EQ(GameConfig::monsterLifetimeMax, 30.0f);
    EXPECT_EQ(GameConfig::GemDropTime, 60.0f);
    EXPECT_EQ(GameConfig::BoostDropTime, 10.0f);
    EXPECT_EQ(GameConfig::CoinsPerLengthUnit, 0.8f);
    EXPECT_EQ(GameConfig::MonsterChargeGemPrice, 3);
    EXPECT_EQ(GameConfig::KeyChestPrice, 5);
    EXPECT_EQ(GameConfig::GoldChestPrice, 260);
    EXPECT_EQ(GameConfig::InitialScoreMultiplier, 0);
    EXPECT_EQ(GameConfig::monsterPotionCharge, 500);
    EXPECT_EQ(GameConfig::monsterPotionChargeAbility, 400);
    EXPECT_EQ(GameConfig::monsterPotionChargeTutorial, 30);
    EXPECT_EQ(GameConfig::SuperCoinValue, 3);
}

struct DurationCase {
    int level;
    float boost;
    float monster;
};

// The angle is (level - 1) * 10 degrees, and its sine is the share of the way from minimum to
// maximum. Level 4 gives sin(30 degrees) = 0.5, so the boost lasts 2.5 + 12.5 * 0.5 = 8.75 and the
// monster effect 10 + 20 * 0.5 = 20.
TEST(GameConfigTest, DurationsByLevelFollowTheTable) {
    // Seconds rounded to two places, as the tuning table lists them.
    const DurationCase cases[] = {
        {1, 2.50f, 10.00f},  {2, 4.67f, 13.47f},  {3, 6.78f, 16.84f},  {4, 8.75f, 20.00f},
        {5, 10.53f, 22.86f}, {6, 12.08f, 25.32f}, {7, 13.33f, 27.32f}, {8, 14.25f, 28.79f},
        {9, 14.81f, 29.70f}, {10, 15.00f, 30.00f},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The tolerance is half of the last listed digit, the most that rounding to two places can
        // shift a value.
        EXPECT_NEAR(GameConfig::GetBoostDuration(c.level), c.boost, 0.005f);
        EXPECT_NEAR(GameConfig::GetMonsterEffectDuration(c.level), c.monster, 0.005f);
    }
}

TEST(GameConfigTest, FirstAndTenthLevelsGiveTheExactBounds) {
    // Compared exactly: sine 0 at level 1 and sine 1 at level 10 must leave no rounding residue.
    EXPECT_EQ(GameConfig::GetBoostDuration(1), 2.5f);
    EXPECT_EQ(GameConfig::GetBoostDuration(10), 15.0f);
    EXPECT_EQ(GameConfig::GetMonsterEffectDuration(1), 10.0f);
    EXPECT_EQ(GameConfig::GetMonsterEffectDuration(10), 30.0f);
}

TEST(GameConfigTest, LevelsPastTenFallBackAndLevelsBelowOneGiveTheMinimum) {
    // Level 11 eases to sin(100 degrees), the same as level 9.
    EXPECT_NEAR(GameConfig::GetMonsterEffectDuration(11), 29.70f, 0.005f);
    EXPECT_NEAR(GameConfig::GetBoostDuration(11), 14.81f, 0.005f);
    // The highest lifetime level lies past the peak: sin(140 degrees).
    EXPECT_NEAR(GameConfig::GetMonsterEffectDuration(GameConfig::maxMonsterLifetimeLevel), 22.86f, 0.005f);
    // Down to level -16 the sinusoid stays at or below 0; the clamp then gives the minimum.
    const int lowLevels[] = {0, -3, -16};
    // At level 0 the angle is -10 degrees and at -16 it is -170; level -18 would reach -190, where
    // the sine is positive again.
    for (int level : lowLevels) {
        SCOPED_TRACE(level);
        EXPECT_EQ(GameConfig::GetBoostDuration(level), 2.5f);
        EXPECT_EQ(GameConfig::GetMonsterEffectDuration(level), 10.0f);
    }
}

TEST(GameConfigTest, ExtremeLevelsStayWithinTheBounds) {
    // The level is not clamped, so the sinusoid repeats; the extremes must not overflow.
    const int levels[] = {INT_MIN, INT_MIN + 1, INT_MAX};
    // INT_MIN - 1 does not fit an int, and INT_MIN + 1 is the lowest level from which 1 can be
    // taken.
    for (int level : levels) {
        SCOPED_TRACE(level);
        const float boost = GameConfig::GetBoostDuration(level);
        EXPECT_GE(boost, 2.5f);
        EXPECT_LE(boost, 15.0f);
        const float monster = GameConfig::GetMonsterEffectDuration(level);
        EXPECT_GE(monster, 10.0f);
        EXPECT_LE(monster, 30.0f);
    }
}

struct PriceCase {
    int level;
    int boostPrice;
    int multiplierPrice;
};

// The level itself is the table index, held to 0 through 9: level 1 reads the second entries, 40
// and 500, and level 12 reads the last, 280 and 50000.
TEST(GameConfigTest, UpgradePricesClampTheLevelToTheTable) {
    const PriceCase cases[] = {
        {INT_MIN, 10, 100}, {-1, 10, 100},    {0, 10, 100},     {1, 40, 500},
        {5, 160, 10000},    {9, 280, 50000},  {10, 280, 50000}, {12, 280, 50000},
        {INT_MAX, 280, 50000},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GameConfig::GetBoostUpgradePrice(c.level), c.boostPrice);
        EXPECT_EQ(GameConfig::GetScoreMultiplierPrice(c.level), c.multiplierPrice);
    }
}

}  // namespace
}  // namespace grim
