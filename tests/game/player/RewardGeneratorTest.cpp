/*
 * Checks the rewards that RewardGenerator gives for chests, captures and events during a run. Each
 * test passes the generator a Random with a fixed seed, so the drawn rewards repeat from run to
 * run. A reward is a list of resource and amount pairs, and fixed rewards are compared as whole
 * vectors, so their order counts too.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "game/player/RewardGenerator.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;

TEST(RewardGeneratorTest, ChestsHoldTheirFixedContents) {
    Random random(3);
    const RewardGenerator generator(random);
    EXPECT_EQ(generator.GetChestReward(ChestType::Wood),
              (std::vector<PC>{PC(Resource::Coins, 600), PC(Resource::Magnet, 30), PC(Resource::PotionEnchanter, 30),
                               PC(Resource::Shield, 30), PC(Resource::ScoreBoost, 30)}));
    EXPECT_EQ(generator.GetChestReward(ChestType::Silver),
              (std::vector<PC>{PC(Resource::Gems, 10), PC(Resource::Magnet, 60), PC(Resource::Shield, 60), PC(Resource::Brain, 25),
                               PC(Resource::Eye, 30)}));
    EXPECT_EQ(generator.GetChestReward(ChestType::Gold),
              (std::vector<PC>{PC(Resource::Coins, 10000), PC(Resource::PotionEnchanter, 100), PC(Resource::ScoreBoost, 100),
                               PC(Resource::Brain, 600), PC(Resource::Eye, 600)}));
}

TEST(RewardGeneratorTest, UnknownChestTypeLogsAndGivesNothing) {
    Random random(3);
    const RewardGenerator generator(random);
    LogCapture log;
    // The value 3 is none of the three chest types used above; the result is an empty list and a
    // log entry with the number, not an exception.
    EXPECT_TRUE(generator.GetChestReward(static_cast<ChestType>(3)).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RewardGenerator: Unable to provide reward for chest type 3"));
}

TEST(RewardGeneratorTest, CaptureRewardIsThreeDifferentBoostsAndEveryTripleOccurs) {
    Random random(11);
    RewardGenerator generator(random);
    const std::set<Resource> boosts{Resource::Magnet, Resource::PotionEnchanter, Resource::Shield, Resource::ScoreBoost};
    std::set<std::set<Resource>> triples;
    std::set<Resource> firstSlots;
    // Leaving out one of four boosts gives four possible triples. With 400 draws, missing one is
    // practically impossible if they are equally likely: the chance for a given triple is 0.75 to
    // the power of 400.
    for (int i = 0; i < 400; ++i) {
        const std::vector<PC> reward = generator.GenerateVezoCaptureReward(i % 2 ? "City" : "Forest", i);
        ASSERT_EQ(reward.size(), 3u);
        std::set<Resource> drawn;
        for (const PC& pair : reward) {
            EXPECT_EQ(pair.value, 1);
            EXPECT_TRUE(boosts.count(pair.resourceType)) << ResourceName(pair.resourceType);
            drawn.insert(pair.resourceType);
        }
        // A set drops repeats, so a boost drawn twice would leave fewer than 3.
        EXPECT_EQ(drawn.size(), 3u);
        triples.insert(drawn);
        firstSlots.insert(reward[0].resourceType);
    }
    EXPECT_EQ(triples.size(), 4u);
    EXPECT_EQ(firstSlots, boosts);
}

TEST(RewardGeneratorTest, RunRewardsAreFixedAndNewOnEachCall) {
    Random random(3);
    const RewardGenerator generator(random);
    for (int milestone : {1, 40}) EXPECT_EQ(generator.GetBagPickupReward(milestone), std::vector<PC>{PC(Resource::Eye, 2)});
    std::vector<PC> first = generator.GetObstacleDestructionReward();
    EXPECT_EQ(first, std::vector<PC>{PC(Resource::Brain, 2)});
    first[0].value *= 2;  // a receiver doubling its copy changes no later reward
    EXPECT_EQ(generator.GetObstacleDestructionReward(), std::vector<PC>{PC(Resource::Brain, 2)});
}

}  // namespace
}  // namespace grim
