/*
 * Checks a seeded generator: the bounds of its integer and float ranges, its repeatability, and
 * guards that put its sequence back. Each test seeds its own generator with a fixed number, so a
 * run gives the same draws every time.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace grim {
namespace {

TEST(RandomTest, IntegerRangeIsHalfOpen) {
    Random random(3);
    std::set<int> seen;
    for (int draw = 0; draw < 1000; ++draw) {
        const int value = random.Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    // With four possible values and 1000 draws, a value that never turns up means that the range
    // is wrong.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(random.Range(-2, -1), -2);
}

TEST(RandomTest, FloatRangeIsClosed) {
    Random random(4);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 2.0f;
    float highest = 0.0f;
    for (int draw = 0; draw < 1000; ++draw) {
        const float value = random.Range(0.5f, 1.5f);
        ASSERT_GE(value, 0.5f);
        ASSERT_LE(value, 1.5f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 1.4f);
}

TEST(RandomTest, EmptyRangeGivesItsMinimum) {
    Random random(5);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed bounds count as an empty range and give the first argument; they are not swapped.
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(2.0f, 1.0f), 2.0f);
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
    const auto draw = [](Random& ioRandom) {
        std::vector<uint64_t> values;
        for (int index = 0; index < 8; ++index) values.push_back(ioRandom.NextBits());
        // A ranged draw closes the list, so it too must follow from the seed.
        values.push_back(static_cast<uint64_t>(ioRandom.Range(0, 1000)));
        return values;
    };
    Random first(42);
    Random second(42);
    const std::vector<uint64_t> sequence = draw(first);
    EXPECT_EQ(draw(second), sequence);
    first.Seed(42);
    EXPECT_EQ(draw(first), sequence);
    Random other(43);
    EXPECT_NE(draw(other), sequence);
}

}  // namespace
// Objects made ahead of play draw under a guard: the sequence after it is the one without them,
// and guards nest.
TEST(RandomTest, WhatIsDrawnUnderAGuardLeavesTheSequenceAsItWas) {
    Random plain(7);
    const uint64_t first = plain.NextBits();
    const uint64_t second = plain.NextBits();

    Random guarded(7);
    EXPECT_EQ(guarded.NextBits(), first);
    {
        const Random::StateGuard outer(guarded);
        const uint64_t drawn = guarded.NextBits();
        EXPECT_EQ(drawn, second) << "draws under the guard still follow the sequence";
        {
            const Random::StateGuard inner(guarded);
            for (int i = 0; i < 100; ++i) guarded.Range(0, 10);
        }
        // The inner guard's 100 draws are undone, but the outer guard's one draw still counts, so
        // this is the third number of the sequence.
        EXPECT_NE(guarded.NextBits(), drawn);
    }
    // Leaving the outer guard goes back to the point after the first draw.
    EXPECT_EQ(guarded.NextBits(), second);
    EXPECT_EQ(guarded.seed(), 7u);
}

}  // namespace grim
