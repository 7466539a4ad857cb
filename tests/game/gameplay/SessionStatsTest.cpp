/*
 * Checks the running totals of one run: events go in through Record and SaveResources, and the
 * score getters turn the counters into points on demand. The counters are public, so some tests
 * set them directly to reach values that would take many events. Scores depend on the multiplier
 * given at construction, and the starting distance on the abilities in the config. Bad input, such
 * as an unknown target or a resource without a score price, must leave the other totals intact.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Ability = DefaultStats::Ability;
using Target = SessionStats::RecordTarget;
using Type = SessionStats::RecordType;
using PC = CastleManager::PriceConstructor;

SessionConfig WithAbilities(Ability iCharacter, Ability iMonster) { return SessionConfig(1, nullptr, nullptr, iCharacter, iMonster); }

TEST(SessionStatsTest, ScoresFollowDistanceCoinsAndTheMultiplier) {
    SessionStats stats(2, 0, SessionConfig());
    stats.Record(Target::Distance, 50.0f, Type::Normal);
    stats.Record(Target::Coins, 6.0f, Type::Normal);
    stats.Record(Target::Coins, 4.0f, Type::ScoreBoosted);
    // The recorded 50 is held as 100, and each held unit is worth 10 points here, which gives the
    // 1000 below.
    EXPECT_FLOAT_EQ(stats.distance, 100.0f);
    EXPECT_EQ(stats.coins, 10);
    // Boosted coins are counted in both counters, so they earn their points twice: (10 + 4) * 100
    // * 2 = 2800.
    EXPECT_EQ(stats.scoreBoostedCoins, 4);
    EXPECT_EQ(stats.distanceScore(), 1000);
    EXPECT_EQ(stats.coinScore(), 2800);
    EXPECT_EQ(stats.resourcesScore(), 0);
    EXPECT_EQ(stats.totalScore(), 3800);

    // Boosted distance counts twice; the resource score is multiplied too.
    stats.Record(Target::Distance, 0.5f, Type::ScoreBoosted);
    stats.SetResourcesScore(300);
    EXPECT_FLOAT_EQ(stats.scoreBoostedDistance, 1.0f);
    // The boosted half unit is held as 1 in the total and as 1 in the boosted part: (101 + 1) * 10
    // = 1020.
    EXPECT_EQ(stats.distanceScore(), 1020);
    EXPECT_EQ(stats.resourcesScore(), 600);
    EXPECT_EQ(stats.totalScore(), 1020 + 2800 + 600);
}

TEST(SessionStatsTest, ScoresSaturateInsteadOfWrapping) {
    SessionStats stats(1000, 0, SessionConfig());
    // One below the limit, so that adding 5 would pass the largest int. Signed overflow is
    // undefined in C++, so the sum has to be limited before it is stored.
    stats.coins = std::numeric_limits<int>::max() - 1;
    stats.Record(Target::Coins, 5.0f, Type::Normal);
    EXPECT_EQ(stats.coins, std::numeric_limits<int>::max());
    stats.distance = 3.0e30f;
    EXPECT_EQ(stats.distanceScore(), std::numeric_limits<int>::max());
    EXPECT_EQ(stats.coinScore(), std::numeric_limits<int>::max());
    // The distance and coin parts are each at the limit already, so adding them needs its own
    // saturation.
    EXPECT_EQ(stats.totalScore(), std::numeric_limits<int>::max());
}

TEST(SessionStatsTest, HeadStartIsTheBestStartAbilityOfCharacterOrMonster) {
    struct Case {
        Ability character, monster;
        float distance;
    };
    // The larger head start wins and the two are not added: 500 and 1500 together give 1500, not
    // 2000. Swapping which side holds the better ability shows that neither has priority, and
    // abilities unrelated to the start give 0.
    for (const Case& c : {Case{Ability::None, Ability::None, 0}, Case{Ability::StartRunFrom500, Ability::None, 50},
                          Case{Ability::None, Ability::StartRunFrom1500, 500}, Case{Ability::StartRunFrom3000, Ability::None, 1500},
                          Case{Ability::StartRunFrom1500, Ability::StartRunFrom3000, 1500},
                          Case{Ability::StartRunFrom500, Ability::StartRunFrom1500, 500},
                          Case{Ability::DoubleEyeResource, Ability::AutoTurn, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.character) * 100 + static_cast<int>(c.monster));
        const SessionStats stats(1, 0, WithAbilities(c.character, c.monster));
        EXPECT_FLOAT_EQ(stats.distance, c.distance);
    }
}

TEST(SessionStatsTest, RecordCountsEachTargetIntoItsCounter) {
    SessionStats stats(1, 0, SessionConfig());
    // Apart from coins, the targets recorded here count events and ignore the amount: gems of 7.5
    // and 0.0 make 2, and a resurrection of 9.0 makes 1.
    stats.Record(Target::Gems, 7.5f, Type::Normal);
    stats.Record(Target::Gems, 0.0f, Type::ScoreBoosted);
    stats.Record(Target::Resurrection, 9.0f, Type::Normal);
    stats.Record(Target::ResurrectionRV, 0.0f, Type::Normal);
    stats.Record(Target::DestroyedObstacles, 0.0f, Type::Normal);
    stats.Record(Target::DestroyedCars, 0.0f, Type::Normal);
    stats.Record(Target::BounceOffCar, 0.0f, Type::Normal);
    stats.Record(Target::Mutations, 0.0f, Type::Normal);
    stats.Record(Target::PickUpSuperCoin, 0.0f, Type::Normal);
    stats.Record(Target::PickUpCoinEnchanter, 0.0f, Type::Normal);
    stats.Record(Target::PickUpCoinMagnet, 0.0f, Type::Normal);
    stats.Record(Target::PickUpShield, 0.0f, Type::Normal);
    stats.Record(Target::PickUpScoreBoost, 0.0f, Type::Normal);
    stats.Record(Target::Coins, 2.9f, Type::Normal);
    // A value outside the enumeration must not disturb the counters checked below.
    stats.Record(static_cast<Target>(99), 5.0f, Type::Normal);
    EXPECT_EQ(stats.gems, 2);
    EXPECT_EQ(stats.resurrections, 1);
    EXPECT_EQ(stats.resurrectionsRV, 1);
    EXPECT_EQ(stats.destroyedObstacles, 1);
    EXPECT_EQ(stats.destroyedCars, 1);
    EXPECT_EQ(stats.bounceOffCar, 1);
    EXPECT_EQ(stats.mutations, 1);
    EXPECT_EQ(stats.pickUpSuperCoin, 1);
    EXPECT_EQ(stats.pickUpCoinEnchanter, 1);
    EXPECT_EQ(stats.pickUpCoinMagnet, 1);
    EXPECT_EQ(stats.pickUpShield, 1);
    EXPECT_EQ(stats.pickUpScoreBoost, 1);
    // The shared counter rises with each of the five PickUp targets, beside the target's own
    // counter.
    EXPECT_EQ(stats.pickUps, 5);
    // The fraction is dropped, not rounded: 2.9 adds 2 coins.
    EXPECT_EQ(stats.coins, 2);
    EXPECT_EQ(stats.scoreBoostedCoins, 0);
}

// A run holds room for one entry per resource, so the upgrade resources its rewards give (boosts,
// eyes, brains) allocate nothing.
TEST(SessionStatsTest, RewardsOfEveryUpgradeResourceAllocateNothing) {
    SessionStats stats(1, 0, SessionConfig());
    // The batches are built before the count is taken, because their own vectors allocate. The
    // loop below takes them by reference for the same reason, since a copy would be counted
    // against SaveResources.
    std::vector<std::vector<PC>> rewards;
    for (int resource = static_cast<int>(Resource::Magnet); resource <= static_cast<int>(Resource::Brain); ++resource) {
        rewards.push_back({PC(static_cast<Resource>(resource), 2)});
    }
    const long before = test::AllocationCount();
    for (const std::vector<PC>& reward : rewards) stats.SaveResources(reward);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(stats.resources.size(), 6u);
    // Six resources, from Magnet to Brain in enumeration order, with 2 of each.
    EXPECT_EQ(stats.totalResources, 12);
}

TEST(SessionStatsTest, RewardBatchesMergeByResourceAndScoreUpgradeResourcesOnly) {
    SessionStats stats(3, 0, SessionConfig());
    stats.SaveResources({PC(Resource::Eye, 2)});
    stats.SaveResources({PC(Resource::Eye, 2), PC(Resource::Magnet, 1)});
    ASSERT_EQ(stats.resources.size(), 2u);
    // A resource seen before is added to its entry, 2 + 2 = 4, and a new one goes behind it, so
    // entries stay in the order of first sight.
    EXPECT_EQ(stats.resources[0], PC(Resource::Eye, 4));
    EXPECT_EQ(stats.resources[1], PC(Resource::Magnet, 1));
    EXPECT_EQ(stats.totalResources, 5);
    EXPECT_EQ(stats.mResourcesScore, 2200);
    // The stored score is kept without the multiplier, which the getter applies: 2200 * 3 = 6600.
    EXPECT_EQ(stats.resourcesScore(), 6600);

    LogCapture log;
    // Keys have no score price, yet they still count as collected: 5 + 3 + 1 = 9. The error does
    // not stop the batch, so the Brain behind them still brings its 500 points.
    stats.SaveResources({PC(Resource::Keys, 3), PC(Resource::Brain, 1)});
    EXPECT_EQ(stats.totalResources, 9);
    EXPECT_EQ(stats.mResourcesScore, 2700);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SessionStats: Unable to calculate score price for resource Keys"));

    stats.SaveResources({});
    EXPECT_EQ(stats.totalResources, 9);
}

TEST(SessionStatsTest, CoinsAboveTheSpawnedOnesAreCutWithAWarning) {
    SessionStats stats(1, 0, SessionConfig());
    stats.coins = 310;
    LogCapture log;
    // As many coins as were spawned is still possible, so the limit itself passes without a
    // warning.
    stats.ValidateStatsArePossible(310);
    EXPECT_EQ(stats.coins, 310);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    stats.ValidateStatsArePossible(300);
    EXPECT_EQ(stats.coins, 300);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Coins Hack detected. Reducing collected coins to a total coins spawned"));
}

}  // namespace
}  // namespace grim
