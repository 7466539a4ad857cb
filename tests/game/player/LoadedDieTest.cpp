/*
 * Tests a weighted die by rolling it many times with fixed seeds and comparing the share of each
 * face with its weight. The die can be built from a list of weights or from a face count, and it
 * draws from the random source it is given. Very large, zero and negative weights are covered as
 * well.
 */
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/player/LoadedDie.h"

namespace grim {
namespace {

// Draw counts per face over many seeded rolls.
std::vector<int> Histogram(LoadedDie& iDie, int iRolls) {
    std::vector<int> counts(iDie.Count(), 0);
    for (int i = 0; i < iRolls; ++i) {
        const int face = iDie.NextValue();
        EXPECT_GE(face, 0);
        EXPECT_LT(face, iDie.Count());
        // The expectations above do not stop the test, so this check keeps a bad face from writing
        // outside the counts.
        if (face >= 0 && face < iDie.Count()) ++counts[face];
    }
    return counts;
}

TEST(LoadedDieTest, FacesAreDrawnInProportionToTheirWeights) {
    struct Case {
        std::vector<int> weights;
    };
    const Case cases[] = {{{1, 1, 2}}, {{25, 25, 25, 25}}, {{0, 3, 1}}, {{5, 0, 0, 0, 15}}, {{1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights));
        // A fixed seed makes the rolls repeatable, so the tolerance cannot fail by chance from run
        // to run.
        Random random(77);
        LoadedDie die(random, c.weights);
        ASSERT_EQ(die.Count(), static_cast<int>(c.weights.size()));
        const int rolls = 40000;
        const std::vector<int> counts = Histogram(die, rolls);
        int total = 0;
        for (int w : c.weights) total += w;
        for (size_t face = 0; face < c.weights.size(); ++face) {
            // For weights 1, 1, 2 the total is 4 and the expected shares are 0.25, 0.25 and 0.5.
            const double expected = static_cast<double>(c.weights[face]) / total;
            if (c.weights[face] == 0) EXPECT_EQ(counts[face], 0) << "face " << face;
            else EXPECT_NEAR(static_cast<double>(counts[face]) / rolls, expected, 0.015) << "face " << face;
        }
    }
}

TEST(LoadedDieTest, WeightsSummingPastThirtyTwoBitsStayProportional) {
    const int big = std::numeric_limits<int>::max();
    Random random(5);
    // The weights sum to about 2.5 times the largest int, past 32 bits. The shares are 1 / 2.5 =
    // 0.4 twice and 0.5 / 2.5 = 0.2.
    LoadedDie die(random, {big, big, big / 2});
    const std::vector<int> counts = Histogram(die, 30000);
    EXPECT_NEAR(counts[2] / 30000.0, 0.2, 0.015);
    EXPECT_NEAR(counts[0] / 30000.0, 0.4, 0.015);
}

TEST(LoadedDieTest, EqualWeightsAndFairDiceRollEveryFaceUniformly) {
    Random random(9);
    LoadedDie fair(random, 4);
    // The vector is spelled out because a bare {7} could also be taken for a face count.
    LoadedDie single(random, std::vector<int>{7});
    LoadedDie equal(random, {3, 3, 3});
    EXPECT_EQ(fair.Count(), 4);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(single.NextValue(), 0);
    for (LoadedDie* die : {&fair, &equal}) {
        for (int count : Histogram(*die, 12000)) EXPECT_NEAR(count / 12000.0, 1.0 / die->Count(), 0.02);
    }
}

TEST(LoadedDieTest, NegativeWeightIsRefused) {
    Random random(1);
    try {
        LoadedDie die(random, {3, -1, 2});
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "probs contains a negative probability.");
    }
}

}  // namespace
}  // namespace grim
