/*
 * Checks the challenge kinds on their own, without a controller or a profile. One table pairs each
 * kind's name with its category, description key, summing flag and a setter for the counter it
 * reads, and a single loop creates every kind by name and puts it through the same check and copy.
 * The other tests use concrete kinds to pin down the rules shared through Challenge: how
 * completion is kept, how progress is shown, and when a challenge may be skipped.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/CollectCoinsInARunChallenge.h"
#include "game/player/RunDistanceChallenge.h"

namespace grim {
namespace {

using Category = Challenge::ChallengeCategory;
using Check = Challenge::ComplitionCheckType;

// Each kind with the counter it reads, set on the statistics to 10.
struct Kind {
    const char* name;
    Category category;
    const char* key;
    // True when progress is carried from run to run, which decides whether the saved 5 counts in
    // the test below.
    bool summing;
    std::function<void(SessionStats&)> setTen;
};

// Distance is set to 10.5, not 10, so the value checks below accept a band one unit wide instead
// of an exact number. CrushCarsChallenge shares its category with the obstacle kinds but reads a
// counter of its own.
const Kind Kinds[] = {
    {"CollectCoinsInARunChallenge", Category::Coins, "Challenge_CollectCoinsInARun", false, [](SessionStats& s) { s.coins = 10; }},
    {"CollectCoinsChallenge", Category::Coins, "Challenge_CollectCoinsTotal", true, [](SessionStats& s) { s.coins = 10; }},
    {"RunDistanceChallenge", Category::Distance, "Challenge_RunTotal", true, [](SessionStats& s) { s.distance = 10.5f; }},
    {"RunDistanceInARunChallenge", Category::Distance, "Challenge_RunTotalInARun", false, [](SessionStats& s) { s.distance = 10.5f; }},
    {"DestroyObstacels", Category::DestroyObstacles, "Challenge_DestroyObstacles", true, [](SessionStats& s) { s.destroyedObstacles = 10; }},
    {"DestroyObstacelsInARun", Category::DestroyObstacles, "Challenge_DestroyObstaclesInARun", false,
     [](SessionStats& s) { s.destroyedObstacles = 10; }},
    {"CatchVezoChallenge", Category::CatchVezo, "Challenge_CatchVezo", true, [](SessionStats& s) { s.vezoCatch = 10; }},
    {"CrushCarsChallenge", Category::DestroyObstacles, "Challenge_CrushCars", true, [](SessionStats& s) { s.destroyedCars = 10; }},
    {"BounceOffCarsChallenge", Category::Jump, "Challenge_BounceOffCars", true, [](SessionStats& s) { s.bounceOffCar = 10; }},
    {"CollectPickUpsChallenge", Category::PickUp, "Challenge_CollectPickUps", true, [](SessionStats& s) { s.pickUps = 10; }},
    {"CollectGemsChallenge", Category::Gems, "Challenge_CollectGems", true, [](SessionStats& s) { s.gems = 10; }},
    {"EnableMutationChallenge", Category::Mutate, "Challenge_EnableMutation", true, [](SessionStats& s) { s.mutations = 10; }},
    {"CollectResourcesChallenge", Category::Resources, "Challenge_CollectResources", true, [](SessionStats& s) { s.totalResources = 10; }},
};

TEST(ChallengeTest, EachKindReadsItsCounterAndSumsOverRunsOnlyIfItSaysSo) {
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        std::shared_ptr<Challenge> challenge = Challenge::CreateOfKind(kind.name);
        ASSERT_NE(challenge, nullptr);
        EXPECT_EQ(challenge->kindName(), std::string(kind.name));
        EXPECT_EQ(challenge->category(), kind.category);
        EXPECT_EQ(challenge->descriptionKey(), std::string(kind.key));
        EXPECT_EQ(challenge->isShouldSaveAccumulatedValue(), kind.summing);

        SessionStats stats(1, 0, SessionConfig());
        kind.setTen(stats);
        challenge->targetValue = 15.0f;
        // The saved 5 is given to per-run kinds too, to prove that they ignore it: 10 + 5 meets
        // the target of 15, while 10 alone does not.
        challenge->savedAccumulatedValue = 5.0f;
        // A summing kind reaches 15 with the 5 carried over; a per-run kind stays at the run's 10.
        EXPECT_EQ(challenge->CheckCompletion(stats, Check::DuringSession), kind.summing);
        EXPECT_EQ(challenge->completed, kind.summing);
        EXPECT_GE(challenge->sessionAccumulatedValue, kind.summing ? 15.0f : 10.0f);
        EXPECT_LT(challenge->sessionAccumulatedValue, kind.summing ? 16.0f : 11.0f);

        // A copy must keep its concrete kind and its progress while being a separate object.
        const std::shared_ptr<Challenge> copy = challenge->Copy();
        EXPECT_EQ(copy->kindName(), std::string(kind.name));
        EXPECT_EQ(copy->sessionAccumulatedValue, challenge->sessionAccumulatedValue);
        EXPECT_EQ(copy->completed, challenge->completed);
        EXPECT_NE(copy.get(), challenge.get());
    }
    // The base class's name is not a kind, and an unknown name gives null instead of an exception.
    EXPECT_EQ(Challenge::CreateOfKind("Challenge"), nullptr);
}

TEST(ChallengeTest, CompletionIsNeverClearedByALowerValue) {
    RunDistanceChallenge challenge(100.0f);
    SessionStats stats(1, 0, SessionConfig());
    stats.distance = 100.0f;
    EXPECT_TRUE(challenge.CheckCompletion(stats, Check::OnSessionEnd));
    stats.distance = 3.0f;
    // The return value speaks for this check alone, here 3 of 100, while the flag remembers that
    // 100 was reached earlier. Code that needs the lasting state must read the flag.
    EXPECT_FALSE(challenge.CheckCompletion(stats, Check::OnSessionEnd));
    EXPECT_TRUE(challenge.completed);
}

TEST(ChallengeTest, ValueTextCompletionAndSkipping) {
    CollectCoinsInARunChallenge challenge(300.0f);
    struct Case {
        float reached;
        const char* text;
        float completion;
    };
    // The text drops the fraction and is held between 0 and the target, so 150.7 shows as 150 and
    // 450 as 300. The completion ratio is not clamped: 450 / 300 gives 1.5, and -20 gives a
    // negative ratio, so a progress bar would have to limit it itself.
    for (const Case& c : {Case{150.7f, "150/300", 150.7f / 300.0f}, Case{299.0f, "299/300", 299.0f / 300.0f},
                          Case{450.0f, "300/300", 1.5f}, Case{-20.0f, "0/300", -20.0f / 300.0f}}) {
        SCOPED_TRACE(c.text);
        challenge.sessionAccumulatedValue = c.reached;
        EXPECT_EQ(challenge.valueText(), c.text);
        EXPECT_FLOAT_EQ(challenge.completion(), c.completion);
    }
    // A target with a fraction keeps it in the text; only whole targets print without one.
    RunDistanceChallenge odd(2.5f);
    odd.sessionAccumulatedValue = 1.0f;
    EXPECT_EQ(odd.valueText(), "1/2.5");
    // A target of zero would mean dividing by zero, so completion answers 0 for it.
    RunDistanceChallenge zero(0.0f);
    EXPECT_EQ(zero.completion(), 0.0f);

    // Three ended runs are the threshold, and a completed challenge cannot be skipped however many
    // runs it has seen.
    challenge.runSessions = 2;
    EXPECT_FALSE(challenge.isCanBeSkipped());
    challenge.runSessions = 3;
    EXPECT_TRUE(challenge.isCanBeSkipped());
    challenge.completed = true;
    EXPECT_FALSE(challenge.isCanBeSkipped());
}

}  // namespace
}  // namespace grim
