/*
 * Drives ChallengeController through the fixture's profile: a test puts challenges into the
 * profile's list, sets the counters of a SessionStats by hand, and runs the controller over them.
 * Checks made during a run go through CheckCompletionDurringSession and its completion callback,
 * while EndRun chains the three calls that close a run. Results are read back from the shared
 * profile, as its key count and its list, where a finished challenge gives its slot to a
 * successor. The remaining tests cover how the list is repaired, how random and tutorial
 * challenges are made, and that checking during a run allocates no memory.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/CatchVezoChallenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/CollectCoinsInARunChallenge.h"
#include "game/player/CollectGemsChallenge.h"
#include "game/player/DestroyObstacelsInARun.h"
#include "game/player/EnableMutationChallenge.h"
#include "game/player/RunDistanceChallenge.h"
#include "tests/game/player/ProfileFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Category = Challenge::ChallengeCategory;
using List = std::vector<std::shared_ptr<Challenge>>;

class ChallengeControllerTest : public test::ProfileFixture {
protected:
    // The profile's list is optional, so a list must have been assigned or created before this is
    // called. It returns a reference, so each call sees the list as it stands after replacements.
    List& Active() { return *Profile().challenges; }
    // One run's end as the run state performs it.
    void EndRun(const SessionStats& iStats) {
        // The order matters: the check has to mark what is complete before the second call can pay
        // for it and replace it. Saving comes last, so it works on the list that goes on to the
        // next run.
        mController.CheckCompletionOnSessionEnd(iStats);
        mController.ProcessCompletedChallenges();
        mController.SaveChallengesProgression();
    }

    ChallengeController mController;
    // Counters keep their values between EndRun calls, so a test that ends several runs without
    // touching them replays the same run.
    SessionStats mStats{1, 0, SessionConfig()};
};

TEST_F(ChallengeControllerTest, ASummingChallengeCompletesDuringTheRunAndIsReportedOnce) {
    auto distance = std::make_shared<RunDistanceChallenge>(3000.0f);
    // With 2500 carried over, 500 are left to run. A distance of 499 gives 2999 and stays open,
    // while 500 gives exactly 3000 and completes, so reaching the target is enough.
    distance->savedAccumulatedValue = 2500.0f;
    Profile().challenges = List{distance, std::make_shared<CollectGemsChallenge>(3.0f), std::make_shared<CatchVezoChallenge>(2.0f)};
    std::vector<Challenge*> reported;
    // The callback captures the vector by reference. The vector is declared first, so it outlives
    // the subscription when the locals are destroyed in reverse order.
    const CallbackListSubscription listening = mController.ChallengeCompletedDuringSession.Add([&](Challenge& iChallenge) { reported.push_back(&iChallenge); });

    mStats.distance = 499.0f;
    mController.CheckCompletionDurringSession(mStats);
    EXPECT_TRUE(reported.empty());
    EXPECT_FLOAT_EQ(distance->sessionAccumulatedValue, 2999.0f);
    // The counter is the run's total and not a step: this check works out 2500 + 500 afresh and
    // does not add to the 2999 found before.
    mStats.distance = 500.0f;
    mController.CheckCompletionDurringSession(mStats);
    // Checked once more, the challenge would hold 3300 and might be reported a second time. The
    // value staying at 3000 and the single report show that it is passed over.
    mStats.distance = 800.0f;
    mController.CheckCompletionDurringSession(mStats);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], distance.get());
    EXPECT_TRUE(distance->completed);
    EXPECT_FLOAT_EQ(distance->sessionAccumulatedValue, 3000.0f) << "a completed challenge is no longer checked";
}

TEST_F(ChallengeControllerTest, TheEndOfARunRewardsAKeyPerCompletedChallengeAndReplacesIt) {
    auto coins = std::make_shared<CollectCoinsInARunChallenge>(300.0f);
    auto gems = std::make_shared<CollectGemsChallenge>(4.0f);
    auto mutate = std::make_shared<EnableMutationChallenge>(1.0f);
    // Gems reach 1 + 3 = 4 of 4 and mutations 1 of 1, while coins stop at 299 of 300. Two
    // completions take the keys from 2 to 4.
    gems->savedAccumulatedValue = 1.0f;
    Profile().challenges = List{coins, gems, mutate};
    Profile().keys = 2;
    mStats.coins = 299;
    mStats.gems = 3;
    mStats.mutations = 1;
    EndRun(mStats);

    EXPECT_EQ(Profile().keys, 4);
    // Shared pointers are compared by identity, so this asks for the very same object in its old
    // slot.
    EXPECT_EQ(Active()[0], coins) << "299 of 300 coins stays open";
    EXPECT_EQ(coins->valueText(), "299/300");
    // This kind counts within one run only: the 299 still shows in the text, but nothing is saved
    // for the next run.
    EXPECT_EQ(coins->savedAccumulatedValue, 0.0f);
    EXPECT_EQ(coins->runSessions, 1);
    EXPECT_NE(Active()[1], gems);
    EXPECT_NE(Active()[2], mutate);
    // A set drops repeats, so three categories from three entries mean that no two active
    // challenges share one.
    std::set<Category> categories;
    for (const auto& challenge : Active()) {
        categories.insert(challenge->category());
        EXPECT_FALSE(challenge->completed);
    }
    EXPECT_EQ(categories.size(), 3u);
    // A successor differs from the challenge it replaces.
    EXPECT_NE(Active()[1]->category(), Category::Gems);
    EXPECT_NE(Active()[2]->category(), Category::Mutate);
    // The run that has just ended counts for the coins challenge that went through it, but not for
    // the two successors created at its end.
    EXPECT_EQ(Active()[1]->runSessions + Active()[2]->runSessions, 0);
}

TEST_F(ChallengeControllerTest, ProgressOfSummingKindsIsCarriedOverRuns) {
    auto gems = std::make_shared<CollectGemsChallenge>(5.0f);
    Profile().challenges = List{gems, std::make_shared<RunDistanceChallenge>(10000.0f), std::make_shared<DestroyObstacelsInARun>(50.0f)};
    mStats.gems = 2;
    mStats.distance = 100.0f;
    mStats.destroyedObstacles = 7;
    EndRun(mStats);
    EndRun(mStats);
    // Two identical runs give 2 + 2 = 4 gems of 5 and 100 + 100 = 200 of distance, so nothing is
    // complete yet.
    EXPECT_FLOAT_EQ(gems->savedAccumulatedValue, 4.0f);
    EXPECT_FLOAT_EQ(Active()[1]->savedAccumulatedValue, 200.0f);
    // The per-run kind saves nothing, and its session value is the 7 of the latest run, not 14.
    EXPECT_FLOAT_EQ(Active()[2]->savedAccumulatedValue, 0.0f);
    EXPECT_FLOAT_EQ(Active()[2]->sessionAccumulatedValue, 7.0f);
    EXPECT_EQ(Profile().keys, 0);
    // The third run brings the gems to 4 + 2 = 6 of 5. Passing the target counts as well as
    // meeting it, and pays one key.
    EndRun(mStats);
    EXPECT_EQ(Profile().keys, 1);
    EXPECT_NE(Active()[0], gems);
}

TEST_F(ChallengeControllerTest, AChallengeCanBeSkippedAfterThreeRunsForANewOneWithoutAKey) {
    auto coins = std::make_shared<CollectCoinsInARunChallenge>(500.0f);
    Profile().challenges = List{std::make_shared<CatchVezoChallenge>(9.0f), coins, std::make_shared<RunDistanceChallenge>(9000.0f)};
    // The counters are left alone, so only the number of ended runs moves: two are too few for a
    // skip, three are enough.
    EndRun(mStats);
    EndRun(mStats);
    EXPECT_FALSE(coins->isCanBeSkipped());
    EndRun(mStats);
    EXPECT_TRUE(coins->isCanBeSkipped());
    mController.SkipChallenge(1);
    EXPECT_NE(Active()[1], coins);
    // The successor must differ from the challenge it replaces and also from the two that stay, or
    // a category would appear twice.
    EXPECT_NE(Active()[1]->category(), Category::Coins);
    EXPECT_NE(Active()[1]->category(), Category::CatchVezo);
    EXPECT_NE(Active()[1]->category(), Category::Distance);
    EXPECT_EQ(Profile().keys, 0);
}

TEST_F(ChallengeControllerTest, ValidationGivesExactlyThreeChallengesOfFreeCategories) {
    // A profile with no list at all is repaired too, so dereferencing the optional afterwards is
    // valid.
    Profile().challenges.reset();
    EXPECT_TRUE(mController.ValidateChallenges());
    EXPECT_EQ(Active().size(), 3u);
    for (const auto& challenge : Active()) EXPECT_NE(challenge, nullptr);

    Profile().challenges = List{std::make_shared<CollectGemsChallenge>(3.0f), std::make_shared<RunDistanceChallenge>(3000.0f)};
    EXPECT_TRUE(mController.ValidateChallenges());
    ASSERT_EQ(Active().size(), 3u);
    EXPECT_NE(Active()[2]->category(), Category::Gems);
    EXPECT_NE(Active()[2]->category(), Category::Distance);
    // The result tells whether anything had to be changed; a second pass over a repaired list
    // finds nothing to do.
    EXPECT_FALSE(mController.ValidateChallenges());

    // Five entries, one of them null, are cut back to three, and the first keeps its place as the
    // same object.
    Profile().challenges->push_back(std::make_shared<CatchVezoChallenge>(2.0f));
    Profile().challenges->push_back(nullptr);
    const auto first = Active()[0];
    EXPECT_TRUE(mController.ValidateChallenges());
    EXPECT_EQ(Active().size(), 3u);
    EXPECT_EQ(Active()[0], first);
}

TEST_F(ChallengeControllerTest, RandomChallengesCoverEveryKindWithTargetsInTheirRanges) {
    // Both bounds are inclusive. Testing the target's remainder against the step is enough because
    // every minimum in the table is itself a multiple of its step.
    struct Range {
        float min, max, step;
    };
    const std::vector<std::pair<std::string, Range>> ranges = {
        {"CollectCoinsInARunChallenge", {300, 500, 100}}, {"CollectCoinsChallenge", {1500, 2000, 500}},
        {"RunDistanceChallenge", {2500, 4500, 500}},      {"RunDistanceInARunChallenge", {500, 1900, 100}},
        {"DestroyObstacels", {30, 49, 1}},                {"DestroyObstacelsInARun", {8, 14, 1}},
        {"CatchVezoChallenge", {2, 4, 1}},                {"CrushCarsChallenge", {5, 9, 1}},
        {"BounceOffCarsChallenge", {3, 5, 1}},            {"CollectPickUpsChallenge", {5, 9, 1}},
        {"CollectGemsChallenge", {2, 4, 1}},              {"EnableMutationChallenge", {3, 5, 1}},
        {"CollectResourcesChallenge", {20, 30, 10}}};
    std::set<std::string> seen;
    std::set<float> coinTargets;
    // The draws are random, so their number has to be large: 2000 over 13 kinds would average
    // about 150 each if drawn evenly, which makes a missing kind very unlikely.
    for (int draw = 0; draw < 2000; ++draw) {
        const auto challenge = ChallengeController::CreateRandomChallenge();
        seen.insert(challenge->kindName());
        if (std::string(challenge->kindName()) == "CollectCoinsInARunChallenge") coinTargets.insert(challenge->targetValue);
        for (const auto& [name, range] : ranges) {
            if (name != challenge->kindName()) continue;
            EXPECT_GE(challenge->targetValue, range.min) << name;
            EXPECT_LE(challenge->targetValue, range.max) << name;
            EXPECT_EQ(static_cast<int>(challenge->targetValue) % static_cast<int>(range.step), 0) << name;
        }
        EXPECT_EQ(challenge->sessionAccumulatedValue + challenge->savedAccumulatedValue + challenge->runSessions, 0);
        EXPECT_FALSE(challenge->completed);
    }
    EXPECT_EQ(seen.size(), ranges.size());
    // Both ends must turn up, which would catch an upper bound treated as exclusive.
    EXPECT_EQ(coinTargets, (std::set<float>{300, 400, 500}));
}

TEST_F(ChallengeControllerTest, ARunFramesCountingAndChecksAllocateNothing) {
    Profile().challenges = List{std::make_shared<RunDistanceChallenge>(1000.0f), std::make_shared<CollectGemsChallenge>(50.0f),
                                std::make_shared<CollectCoinsInARunChallenge>(300.0f)};
    int reported = 0;
    const auto listening = mController.ChallengeCompletedDuringSession.Add([&](Challenge&) { ++reported; });
    // Taken after the list and the subscription are built, since those may allocate. The 600
    // frames include the one that completes the coins challenge, so the notification has to be
    // free of allocations as well.
    const long before = test::AllocationCount();
    for (int frame = 0; frame < 600; ++frame) {
        mStats.Record(SessionStats::RecordTarget::Distance, 0.1f, SessionStats::RecordType::Normal);
        mStats.Record(SessionStats::RecordTarget::Coins, 1.0f, SessionStats::RecordType::ScoreBoosted);
        mStats.Record(SessionStats::RecordTarget::PickUpShield, 0.0f, SessionStats::RecordType::Normal);
        mController.CheckCompletionDurringSession(mStats);
    }
    EXPECT_EQ(test::AllocationCount(), before);
    EXPECT_EQ(reported, 1) << "the coins challenge completed once, at 300 coins";
    EXPECT_GT(mStats.totalScore(), 0);
}

TEST_F(ChallengeControllerTest, ANewPlayerGetsTheThreeTutorialChallenges) {
    PlayerProfile profile;
    ChallengeController::CreateTutorialChallenges(profile);
    ASSERT_TRUE(profile.challenges.has_value());
    ASSERT_EQ(profile.challenges->size(), 3u);
    const char* kinds[] = {"EnableMutationChallenge", "DestroyObstacelsInARun", "CatchVezoChallenge"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*profile.challenges)[i]->kindName(), std::string(kinds[i]));
        // A target of 1 lies below the random range of each of these kinds, which start at 3, 8
        // and 2.
        EXPECT_EQ((*profile.challenges)[i]->targetValue, 1.0f);
    }
}

}  // namespace
}  // namespace grim
