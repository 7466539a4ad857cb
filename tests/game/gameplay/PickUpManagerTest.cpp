/*
 * Places pick-ups at offsets from the standing runner, steps the manager and the effects together
 * with Frame or Frames, and then reads the run's counters, the boost flags and the list of live
 * pick-ups. Time passes only through those steps, so a check made straight after a spawn sees the
 * pick-up before its first update. Tables whose rows place pick-ups call Clean and then
 * StartSession first, which clears the live pick-ups and gives the row fresh statistics. Profile
 * and runner state outlive a session, so rows that depend on it set it themselves or compare with
 * a value taken beforehand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/framework/GameConfig.h"
#include "game/gameplay/FxManager.h"
#include "tests/game/gameplay/PickUpFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Type = PickUp::Type;

class PickUpManagerTest : public test::PickUpFixture {
protected:
    // Counts the effects that are live in the effects manager instead of asking the boost flag, so
    // it also sees a second effect started by a renewal and one still fading after the boost has
    // ended.
    size_t MagnetEffects() const {
        size_t count = 0;
        for (const FxBase* fx : CommonObjects::fxManager()->activeFx()) count += fx->type() == FxBase::FxType::MagnetBoost ? 1 : 0;
        return count;
    }
    // Seconds of frames until iDone holds; negative after iMaxSeconds.
    template <typename Done>
    float SecondsUntil(Done iDone, float iMaxSeconds = 20.0f) {
        // The time is summed from frames stepped in this call, so a condition that already holds
        // gives 0 without stepping.
        float elapsed = 0.0f;
        while (!iDone()) {
            // Tested before the frame, so the last frame may end slightly past the limit. The
            // negative result lies outside every range the callers accept, so a timeout fails
            // their check.
            if (elapsed > iMaxSeconds) return -1.0f;
            Frame();
            elapsed += Dt;
        }
        return elapsed;
    }
};

// Each row collects one pick-up and compares every counter and flag, so a kind that also touched
// another kind's counter would fail. A super coin, for example, adds 3 to coins but 1 to pickUps,
// while coins, gems and milestone bags leave pickUps at 0.
TEST_F(PickUpManagerTest, CollectingEachKindChangesWhatItsKindMeans) {
    struct Expected {
        // The rows fill these fields by position, so their order must match the tables below: ten
        // counts, then four flags.
        int coins, scoreBoostedCoins, gems, superCoins, enchanters, magnets, shields, scoreBoosts, pickUps, milestoneBags;
        bool magnet, enchanter, scoreBoost, shield;
    };
    const struct {
        Type type;
        bool scoreBoostBefore;
        Expected expected;
    } cases[] = {
        {Type::Coin, false, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false, false, false}},
        {Type::Coin, true, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, false, false, true, false}},
        {Type::SuperCoin, false, {3, 0, 0, 1, 0, 0, 0, 0, 1, 0, false, false, false, false}},
        {Type::SuperCoin, true, {3, 3, 0, 1, 0, 0, 0, 0, 1, 0, false, false, true, false}},
        {Type::Gem, false, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, false, false, false, false}},
        {Type::CoinEnchanter, false, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, false, true, false, false}},
        {Type::Magnet, false, {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, true, false, false, false}},
        {Type::ScoreBoost, false, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, false, false, true, false}},
        {Type::MilestoneBag, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, false, false, false, false}},
        // Last: the runner keeps its shield.
        {Type::Shield, false, {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.scoreBoostBefore);
        Manager().Clean();
        // Even a level 1 boost lasts 2.5 s, so a boost started in a row is still running when the
        // flags are read a quarter of a second later.
        StartSession(5);
        // The profile is shared by all rows and keeps the gems of earlier ones, so only the growth
        // since this point is compared.
        const int profileGems = ProfileManager::profile()->gems;
        // Switched on directly and not through a pick-up, so pickUpScoreBoost and pickUps stay
        // free of it. With it, a super coin's 3 coins show up again as 3 in scoreBoostedCoins.
        if (c.scoreBoostBefore) Manager().ProcessScoreBoost();
        // At the runner point's height, right where the runner stands.
        Place(c.type, Near(0.0f, 0.3f));
        // Leaves time for the flight to the runner, after which the pick-up must have left the
        // live list.
        Frames(0.25f);
        EXPECT_TRUE(Manager().activePickUps().empty());

        const Expected& e = c.expected;
        EXPECT_EQ(Stats().coins, e.coins);
        EXPECT_EQ(Stats().scoreBoostedCoins, e.scoreBoostedCoins);
        EXPECT_EQ(Stats().gems, e.gems);
        // The gem is in the profile before the run ends.
        EXPECT_EQ(ProfileManager::profile()->gems - profileGems, e.gems);
        EXPECT_EQ(Stats().pickUpSuperCoin, e.superCoins);
        EXPECT_EQ(Stats().pickUpCoinEnchanter, e.enchanters);
        EXPECT_EQ(Stats().pickUpCoinMagnet, e.magnets);
        EXPECT_EQ(Stats().pickUpShield, e.shields);
        EXPECT_EQ(Stats().pickUpScoreBoost, e.scoreBoosts);
        EXPECT_EQ(Stats().pickUps, e.pickUps);
        EXPECT_EQ(Stats().milestoneBag, e.milestoneBags);
        EXPECT_EQ(Manager().magnetBoostEnabled(), e.magnet);
        EXPECT_EQ(Manager().coinEnchanterEnabled(), e.enchanter);
        EXPECT_EQ(Manager().scoreBoostEnabled(), e.scoreBoost);
        EXPECT_EQ(Runner().isShieldBoostEnabled(), e.shield);
    }
}

// Durations are measured by stepping frames until the flag drops, first for fresh boosts and then
// for one renewed while it runs.
TEST_F(PickUpManagerTest, ABoostLastsItsLevelsDurationAndARenewalRestartsIt) {
    const struct {
        int level;
        float seconds;
    } levels[] = {{1, 2.5f}, {4, 8.75f}, {10, 15.0f}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        StartSession(l.level);
        // All three start at the same moment and share a level, so timing the magnet is enough:
        // the other two must be off in the frame where it ends.
        Manager().ProcessMagnetBoost();
        Manager().ProcessCoinEnchanterPicked();
        Manager().ProcessScoreBoost();
        // Time moves in whole frames, so the end can be seen a frame late through rounding; half a
        // frame more absorbs the summing error.
        EXPECT_NEAR(SecondsUntil([&] { return !Manager().magnetBoostEnabled(); }), l.seconds, 1.5f * Dt);
        EXPECT_FALSE(Manager().coinEnchanterEnabled());
        EXPECT_FALSE(Manager().scoreBoostEnabled());
        EXPECT_EQ(Manager().magnetBoostProgression(), 0.0f);
    }

    // A magnet taken 1 s before the running one ends lasts a whole duration from then, with one effect.
    StartSession(4);
    Manager().ProcessMagnetBoost();
    // At level 4 the boost lasts 8.75 s, so this leaves 1 s and a progression of 7.75 / 8.75,
    // about 0.886.
    Frames(7.75f);
    EXPECT_NEAR(Manager().magnetBoostProgression(), 7.75f / 8.75f, 0.01f);
    Place(Type::Magnet, Near(0.0f, 0.3f));
    Frame();
    // The first magnet was started directly, so the only one counted is the one just placed.
    EXPECT_EQ(Stats().pickUpCoinMagnet, 1);
    // One frame into a fresh 8.75 s is about 0.002, whereas without a restart the value would stay
    // near 0.89.
    EXPECT_LT(Manager().magnetBoostProgression(), 0.01f);
    EXPECT_EQ(MagnetEffects(), 1u);
    // Counted from the renewal. Had the old time run on, this would be about 1 s; had the two been
    // added, about 9.75 s.
    EXPECT_NEAR(SecondsUntil([&] { return !Manager().magnetBoostEnabled(); }), 8.75f, 1.5f * Dt);
    // The effect fades out and goes back to its pool.
    EXPECT_GE(SecondsUntil([&] { return MagnetEffects() == 0; }, 2.0f), 0.0f);
}

// Most rows come in pairs that close in on a limit from both sides, so a small change of a range
// flips one of them.
TEST_F(PickUpManagerTest, ACoinIsInReachWithinTheRangeOfTheMomentOnly) {
    const struct {
        const char* name;
        // Forward, up and left from the avatar. The runner point is 0.3 above the avatar, so a y
        // of 0.69 is 0.39 above that point and is taken, while 0.71 is 0.41 above it and is not.
        glm::vec3 offset;
        bool magnet;
        bool monster;
        // In this step only having been passed counts: the coin 3 up and 2 to the left is taken
        // because it is not ahead.
        bool tutorialMonsterStep;
        bool collected;
    } cases[] = {
        {"just inside the regular reach", {0.37f, 0.3f, 0.0f}, false, false, false, true},
        {"just outside the regular reach", {0.38f, 0.3f, 0.0f}, false, false, false, false},
        {"sideways inside", {0.0f, 0.3f, -0.37f}, false, false, false, true},
        {"0.39 above the runner point", {0.0f, 0.69f, 0.0f}, false, false, false, true},
        {"0.41 above the runner point", {0.0f, 0.71f, 0.0f}, false, false, false, false},
        {"the monster reaches 0.49", {0.49f, 0.3f, 0.0f}, false, true, false, true},
        {"the monster does not reach 0.51", {0.51f, 0.3f, 0.0f}, false, true, false, false},
        {"nor 0.41 above the runner point", {0.0f, 0.71f, 0.0f}, false, true, false, false},
        {"the magnet pulls from 1.4 at any height", {1.4f, 2.5f, 0.0f}, true, false, false, true},
        {"the magnet does not reach 1.42", {1.42f, 0.3f, 0.0f}, true, false, false, false},
        {"passed during the monster step of the tutorial", {0.0f, 3.0f, 2.0f}, false, false, true, true},
        {"ahead during the monster step of the tutorial", {0.5f, 0.3f, 0.0f}, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().Clean();
        StartSession(10);
        // Written in every row, since the profile outlives the session and the tutorial rows would
        // otherwise change the reach for later ones.
        ProfileManager::profile()->tutorialState =
            c.tutorialMonsterStep ? TutorialController::TutorialState::MonsterTransform : TutorialController::TutorialState::Completed;
        if (c.magnet) Manager().ProcessMagnetBoost();
        // The monster state belongs to the runner and survives Clean and StartSession, so it is
        // put back to Ready as well as set to Active.
        Runner().monsterComponent().SetState(c.monster ? MonsterComponent::State::Active : MonsterComponent::State::Ready);
        Place(Type::Coin, Near(c.offset.x, c.offset.y, c.offset.z));
        Frames(0.3f);
        EXPECT_EQ(Stats().coins, c.collected ? 1 : 0);
        // A coin out of reach must also still be live; being uncounted alone would not tell it
        // from one that was released.
        EXPECT_EQ(ActiveOfType(Type::Coin), c.collected ? 0u : 1u);
    }
}

// The reach is measured from where the pick-up stands in the world, through whatever holds it.
TEST_F(PickUpManagerTest, TheReachFollowsThePickUpWhenWhatHoldsItMoves) {
    StartSession(10);
    ProfileManager::profile()->tutorialState = TutorialController::TutorialState::Completed;
    Place(Type::Coin, Near(3.0f, 0.3f));
    ASSERT_EQ(ActiveOfType(Type::Coin), 1u);
    // The list holds just this coin, as asserted above, so the last entry is the one placed.
    PickUp& coin = *Manager().activePickUps().back();
    // Only this parent is moved below and the coin's own local position stays as it was. No frame
    // is stepped either, so both range queries have to work from the current world position.
    Transform& holder = *coin.transform().parent();
    EXPECT_FALSE(Manager().PickUpInConsumeRange(coin));
    EXPECT_FALSE(Manager().PickUpIsBehindRunner(coin));
    // The coin was 3 ahead, so this brings it level with the runner.
    holder.SetPosition(holder.position() - glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Manager().PickUpInConsumeRange(coin));
    // Another 2 back puts the coin at -2 forward, out of reach and far enough back to count as
    // behind.
    holder.SetPosition(holder.position() - glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Manager().PickUpInConsumeRange(coin));
    EXPECT_TRUE(Manager().PickUpIsBehindRunner(coin));
    // Undoes the moves of 3 and 2, so the holder ends where it began.
    holder.SetPosition(holder.position() + glm::vec3(5.0f, 0.0f, 0.0f));
}

// The two positions lie on either side of the distance at which a pick-up counts as behind. The
// one at -1.4 stays live however long it has waited here.
TEST_F(PickUpManagerTest, APickUpBehindTheRunnerGoesBackToItsPoolOnlyAfterThreeSeconds) {
    const struct {
        float forward;
        bool released;
    } cases[] = {{-1.6f, true}, {-1.4f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forward);
        Manager().Clean();
        StartSession(1);
        Place(Type::Gem, Near(c.forward, 0.3f));
        // 177 frames, just short of three seconds; the 6 frames that follow take the total to 3.05
        // s.
        Frames(2.95f);
        EXPECT_EQ(ActiveOfType(Type::Gem), 1u);
        Frames(0.1f);
        EXPECT_EQ(ActiveOfType(Type::Gem), c.released ? 0u : 1u);
        // Going back to the pool is not collecting, so the gem must not be counted.
        EXPECT_EQ(Stats().gems, 0);
    }
}

TEST_F(PickUpManagerTest, ASuperCoinCountsTenTowardsTheCapWhenPlacedAndThreeWhenItFliesIn) {
    const struct {
        Type planned;
        bool enchanter;
        bool fliesIn;
        // What the spawn adds to totalCoinsSpawned. It follows the type that comes out, not the
        // planned one: a coin planned under the enchanter counts as a super coin, and a gem adds
        // nothing.
        int counted;
        Type spawned;
    } cases[] = {
        {Type::Coin, false, false, 1, Type::Coin},           {Type::Coin, false, true, 1, Type::Coin},
        {Type::SuperCoin, false, false, 10, Type::SuperCoin}, {Type::SuperCoin, false, true, GameConfig::SuperCoinValue, Type::SuperCoin},
        {Type::Coin, true, false, 10, Type::SuperCoin},      {Type::Coin, true, true, GameConfig::SuperCoinValue, Type::SuperCoin},
        {Type::Gem, false, false, 0, Type::Gem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.planned));
        SCOPED_TRACE(c.enchanter);
        SCOPED_TRACE(c.fliesIn);
        Manager().Clean();
        StartSession(1);
        if (c.enchanter) Manager().ProcessCoinEnchanterPicked();
        const glm::vec3 target = Near(5.0f, 0.3f);
        if (c.fliesIn) {
            Manager().SpawnWithAnimation(Planned(c.planned), target, Near(5.5f, 0.6f), false);
        } else {
            Manager().Spawn(Planned(c.planned), target);
        }
        // Read before any frame is stepped, so the total covers this one spawn and a pick-up that
        // flies in is still marked as spawning below.
        EXPECT_EQ(Manager().totalCoinsSpawned(), c.counted);
        EXPECT_EQ(ActiveOfType(c.spawned), 1u);
        EXPECT_EQ(Manager().activePickUps().back()->isSpawning(), c.fliesIn);
    }
}

// Follows the cap total through every conversion, because each one spawns a replacement and the
// total only grows: 13, 23, 33 and finally 36.
TEST_F(PickUpManagerTest, TheCoinEnchanterTurnsTheCoinsAheadIntoSuperCoinsAndBackWhenItEnds) {
    Place(Type::Coin, Near(3.0f, 0.3f));
    Place(Type::SuperCoin, Near(4.0f, 0.3f));
    // Behind the runner, so neither conversion may touch it.
    Place(Type::Coin, Near(-2.0f, 0.3f));
    Manager().SpawnWithAnimation(Planned(Type::Coin), Near(6.0f, 0.3f), Near(7.0f, 0.6f), false);
    // In order of placing: the coin ahead 1, the super coin 10, the coin behind 1 and the coin
    // flying in 1.
    ASSERT_EQ(Manager().totalCoinsSpawned(), 1 + 10 + 1 + 1);
    Place(Type::CoinEnchanter, Near(0.0f, 0.3f));
    // One frame both collects the enchanter and converts the coins, so the counts below hold
    // straight away.
    Frame();
    ASSERT_TRUE(Manager().coinEnchanterEnabled());
    // Each conversion is a plain spawn and counts towards the cap: the enchanted coin 10 more.
    EXPECT_EQ(Manager().totalCoinsSpawned(), 13 + 10);
    // The coin ahead is enchanted; the one behind and the one still flying in are not.
    EXPECT_EQ(ActiveOfType(Type::SuperCoin), 2u);
    EXPECT_EQ(ActiveOfType(Type::Coin), 2u);
    for (const PickUp* pickUp : Manager().activePickUps()) {
        // Taken in the runner's own space, where x points forward, so the sign alone tells ahead
        // from behind.
        const float forward = Runner().InverseTransformPoint(pickUp->position()).x;
        if (forward < 0.0f || pickUp->isSpawning()) {
            EXPECT_EQ(pickUp->type(), Type::Coin) << forward;
        }
    }
    // Planned coins spawn enchanted while it runs.
    Place(Type::Coin, Near(5.0f, 0.3f));
    EXPECT_EQ(ActiveOfType(Type::SuperCoin), 3u);
    EXPECT_EQ(Manager().totalCoinsSpawned(), 23 + 10);

    // The fixture's session has level 1, so the enchanter lasts 2.5 s. That also stays below the
    // three seconds after which the coin at -2 would be released and missing from the final count.
    Frames(2.5f);
    ASSERT_FALSE(Manager().coinEnchanterEnabled());
    // The three super coins ahead, back as coins, one each.
    EXPECT_EQ(Manager().totalCoinsSpawned(), 33 + 3);
    // Every super coin ahead is a coin again, the one planned as a super coin included.
    EXPECT_EQ(ActiveOfType(Type::SuperCoin), 0u);
    // The three converted back, the one behind and the one that flew in.
    EXPECT_EQ(ActiveOfType(Type::Coin), 5u);
}

TEST_F(PickUpManagerTest, MilestoneBagsCollectedCloseTogetherEachHandTheirRewardOverAtTheirOwnLanding) {
    Place(Type::MilestoneBag, Near(0.0f, 0.3f));
    Frame();
    const float first = mTime;
    // Shorter than the 1.35 s a reward takes, so the first bag is still on its way when the second
    // is collected and the two overlap.
    Frames(0.5f);
    Place(Type::MilestoneBag, Near(0.0f, 0.3f));
    Frame();
    const float second = mTime;
    EXPECT_EQ(Stats().milestoneBag, 2);
    EXPECT_TRUE(milestoneRewardTimes.empty());
    Frames(2.0f);
    ASSERT_EQ(milestoneRewardTimes.size(), 2u);
    // Each time is measured from its own bag's collection. A single shared timer would put both
    // rewards at one moment, about half a second off for one of them.
    EXPECT_NEAR(milestoneRewardTimes[0] - first, 1.35f, 2.5f * Dt);
    EXPECT_NEAR(milestoneRewardTimes[1] - second, 1.35f, 2.5f * Dt);

    // A bag still flying when the effects are cleaned hands its reward over at once.
    Place(Type::MilestoneBag, Near(0.0f, 0.3f));
    Frame();
    CommonObjects::fxManager()->Clean();
    ASSERT_EQ(milestoneRewardTimes.size(), 3u);
    // The callback stores mTime and no frame has passed since, so the two are exactly equal.
    EXPECT_EQ(milestoneRewardTimes[2], mTime);
    // Runs past the moment the bag would have landed, to show that its reward is not handed over
    // twice.
    Frames(2.0f);
    EXPECT_EQ(milestoneRewardTimes.size(), 3u);
}

// The pools hold a whole road of coins and, for the enchanter, as many super coins, and the pick-ups
// that end coin arcs: a run takes them all without creating or allocating anything.
TEST_F(PickUpManagerTest, AWholeRoadOfCoinsAndTheirEnchantedTwinsComesOutOfThePoolsWithoutAllocating) {
    // No frame is stepped in this test, so nothing is collected or released and every pick-up
    // placed has to be live at the same time.
    const long before = test::AllocationCount();
    for (int i = 0; i < PickUpManager::PreloadedCoins; ++i) {
        Place(Type::Coin, Near(2.0f + 0.35f * static_cast<float>(i), 0.3f));
        Place(Type::SuperCoin, Near(2.0f + 0.35f * static_cast<float>(i), 0.6f));
    }
    for (Type type : {Type::Gem, Type::CoinEnchanter, Type::Magnet, Type::Shield, Type::ScoreBoost}) {
        for (int i = 0; i < PickUpManager::PreloadedArcEnds; ++i) Place(type, Near(-10.0f - static_cast<float>(i), 2.0f));
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // The totals show that each placement gave a live pick-up, which the allocation count alone
    // would not.
    EXPECT_EQ(ActiveOfType(Type::Coin), static_cast<size_t>(PickUpManager::PreloadedCoins));
    EXPECT_EQ(ActiveOfType(Type::SuperCoin), static_cast<size_t>(PickUpManager::PreloadedCoins));
    EXPECT_EQ(ActiveOfType(Type::Shield), static_cast<size_t>(PickUpManager::PreloadedArcEnds));
}

}  // namespace
}  // namespace grim
