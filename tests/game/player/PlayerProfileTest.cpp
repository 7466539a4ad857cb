/*
 * Pins down the player's record by itself, without a running game: its starting values, what a
 * finished run adds, how timestamps go to and from text, and how a save is described. Most tests
 * set fields directly on a plain profile, call one method and compare the fields. The engine
 * supplies the generator for ids, and the clock stands still at Now, so times can be compared
 * exactly.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "game/framework/GameContext.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/TextManager.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/PlayerProfile.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

const DateTime Now(2026, 12, 27, 15, 30, 0);

class PlayerProfileTest : public testing::Test {
protected:
    // Its generator makes the profiles' ids.
    Engine mEngine;
    test::FakeWallClock mClock{Now.UtcTicks(), 60};
};

TEST_F(PlayerProfileTest, ANewProfileFollowsTheCreationRule) {
    const auto profile = PlayerProfile::Create();
    EXPECT_TRUE(Guid::TryParse(profile->guid).has_value());
    // 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(profile->guid.size(), 36u);
    EXPECT_NE(PlayerProfile::Create()->guid, profile->guid);
    EXPECT_EQ(profile->monsterCharges, 5);
    EXPECT_TRUE(profile->freeChestCharged);
    EXPECT_EQ(profile->tutorialState, TutorialController::TutorialState::Controls);
    ASSERT_NE(profile->audioOptions, nullptr);
    EXPECT_EQ(profile->mModificationTimestamp, Now);
    EXPECT_EQ(profile->mProfileCreatedTimestamp, Now);
    // Five hours back is longer than the four hour recharge, which agrees with the chest being
    // charged from the start.
    EXPECT_EQ(profile->mFreeChestRechargeTimestamp, Now.AddHours(-5));
    EXPECT_EQ(profile->mRateMeRequestTimestamp, DateTime::MinValue);
    EXPECT_EQ(profile->RateMeRequestTimestampForXml(), "0001-01-01T00:00:00.0000000+00:00");
    // Absent until the manager and validation fill them.
    EXPECT_FALSE(profile->challenges.has_value());
    EXPECT_FALSE(profile->characterProgressions.has_value());
    EXPECT_FALSE(profile->activeCharacterAvatar.has_value());
    EXPECT_FALSE(profile->activeMonsterAvatar.has_value());
    EXPECT_FALSE(profile->analyticsFirstTimeMenu.has_value());
    EXPECT_EQ(profile->prodEventData, nullptr);
    EXPECT_EQ(profile->coins + profile->gems + profile->keys + profile->scoreRecord + profile->totalDistance, 0);

    // The plain constructor leaves everything empty.
    const PlayerProfile empty;
    EXPECT_EQ(empty.guid, "");
    EXPECT_EQ(empty.monsterCharges, 0);
    EXPECT_FALSE(empty.freeChestCharged);
    EXPECT_EQ(empty.audioOptions, nullptr);
    EXPECT_EQ(empty.mModificationTimestamp, DateTime::MinValue);
}

TEST_F(PlayerProfileTest, AFinishedRunAddsCoinsWholeDistanceRunCountAndABetterRecord) {
    PlayerProfile profile;
    profile.coins = 10;
    profile.scoreRecord = 5000;
    SessionStats stats(1, 0, SessionConfig());
    stats.coins = 7;
    // The fraction is cut off in each run, not in the sum: three runs give 3 * 99 = 297, where
    // cutting 299.7 at the end would give 299.
    stats.distance = 99.9f;
    ASSERT_LT(stats.totalScore(), 5000);
    profile.ApplySessionStats(stats);
    EXPECT_EQ(profile.coins, 17);
    EXPECT_EQ(profile.totalDistance, 99);
    EXPECT_EQ(profile.totalRunSessions, 1);
    EXPECT_EQ(profile.scoreRecord, 5000);
    // Without event data on the profile, a run's coins count toward no event.
    EXPECT_EQ(profile.accumulatedEventContribution, 0);

    // A run that equals the record leaves it unchanged; the larger coin count further down is the
    // run meant to raise it.
    profile.scoreRecord = stats.totalScore();
    profile.ApplySessionStats(stats);
    EXPECT_EQ(profile.scoreRecord, stats.totalScore());
    stats.coins = 100;
    profile.ApplySessionStats(stats);
    EXPECT_EQ(profile.scoreRecord, stats.totalScore());
    EXPECT_EQ(profile.totalRunSessions, 3);
    EXPECT_EQ(profile.totalDistance, 297);
}

TEST_F(PlayerProfileTest, RunTotalsSaturateNearTheIntegerMaximum) {
    constexpr int Max = std::numeric_limits<int>::max();
    PlayerProfile profile;
    profile.coins = Max - 3;
    profile.totalDistance = Max - 10;
    profile.totalRunSessions = Max;
    // One below the maximum, so the 50 coins of the run overflow the contribution of a coin event.
    profile.accumulatedEventContribution = Max - 1;
    profile.prodEventData = std::make_shared<EventData>();
    profile.prodEventData->type = EventData::EventType::Coins;
    profile.prodEventData->eventTargetContribution = Max;
    SessionStats stats(1, 0, SessionConfig());
    stats.coins = 50;
    // This distance is far beyond the range of int even before it is added. Converting such a
    // float to int is undefined in C++, so the limit has to be applied before the conversion.
    stats.distance = 1.0e12f;
    profile.ApplySessionStats(stats);
    EXPECT_EQ(profile.coins, Max);
    EXPECT_EQ(profile.totalDistance, Max);
    EXPECT_EQ(profile.totalRunSessions, Max);
    EXPECT_EQ(profile.accumulatedEventContribution, Max);
    EXPECT_EQ(profile.prodEventData->eventAccumulatedContribution, 0) << "the record itself is not changed by a run";
}

TEST_F(PlayerProfileTest, TimestampTextsRoundTripAndGarbageFallsBackToTheLoadTime) {
    PlayerProfile profile;
    profile.SetModificationTimestampForXml("2018-03-05T10:20:30.1234567+01:00");
    // The text comes back with its own offset and all seven fraction digits; it is not turned into
    // UTC.
    EXPECT_EQ(profile.ModificationTimestampForXml(), "2018-03-05T10:20:30.1234567+01:00");
    EXPECT_EQ(profile.mModificationTimestamp.OffsetMinutes(), 60);
    // Pairs a setter with the field it fills, through member pointers, so one loop covers the four
    // timestamps.
    struct Case {
        void (PlayerProfile::*set)(const std::string&);
        DateTime PlayerProfile::*field;
        DateTime expected;
    };
    // Unreadable text gives the current time, except for the rating request, which is put two days
    // back.
    for (const Case& c : {Case{&PlayerProfile::SetModificationTimestampForXml, &PlayerProfile::mModificationTimestamp, Now},
                          Case{&PlayerProfile::SetFreeChestRechargeTimestampForXml, &PlayerProfile::mFreeChestRechargeTimestamp, Now},
                          Case{&PlayerProfile::SetRateMeRequestTimestampForXml, &PlayerProfile::mRateMeRequestTimestamp, Now.AddDays(-2)},
                          Case{&PlayerProfile::SetProfileCreatedTimestampForXml, &PlayerProfile::mProfileCreatedTimestamp, Now}}) {
        (profile.*c.set)("not a time");
        EXPECT_EQ(profile.*c.field, c.expected);
    }
    // Midnight UTC of this day is the earliest creation time that validation accepts, and the
    // setter reads it exactly.
    profile.SetProfileCreatedTimestampForXml("2017-11-29T00:00:00.0000000+00:00");
    EXPECT_EQ(profile.mProfileCreatedTimestamp, PlayerProfile::EarliestCreationTimestamp);
}

TEST_F(PlayerProfileTest, EachResourceNamesItsOwnCounter) {
    PlayerProfile profile;
    const struct {
        Resource resource;
        int PlayerProfile::*counter;
    } cases[] = {{Resource::Coins, &PlayerProfile::coins},
                 {Resource::Gems, &PlayerProfile::gems},
                 {Resource::Keys, &PlayerProfile::keys},
                 {Resource::Magnet, &PlayerProfile::resourcesMagnet},
                 {Resource::PotionEnchanter, &PlayerProfile::resourcesPotionEnchanter},
                 {Resource::Shield, &PlayerProfile::resourcesShield},
                 {Resource::ScoreBoost, &PlayerProfile::resourcesScoreBoost},
                 {Resource::Eye, &PlayerProfile::resourcesEye},
                 {Resource::Brain, &PlayerProfile::resourcesBrain}};
    // Compares addresses, not values: the counters are zero here, so a wrong counter would have
    // the right value.
    for (const auto& c : cases) EXPECT_EQ(profile.ResourceCounter(c.resource), &(profile.*c.counter));
    // A value outside the nine resources gives null instead of some counter, so callers have to
    // check the result.
    EXPECT_EQ(profile.ResourceCounter(static_cast<Resource>(-1)), nullptr);
    EXPECT_EQ(profile.ResourceCounter(static_cast<Resource>(9)), nullptr);
}

TEST_F(PlayerProfileTest, TheDescriptionShowsTheSaveDateAndTheRecord) {
    GameContext context;
    // The two labels are put straight into the active dictionary, so no text file has to be
    // loaded.
    GameContext::State<TextManager::State>().mActiveDictionary =
        TextManager::Dictionary{{"Popup_CloudSaveDescription_ProfileTime", "Saved:"}, {"Popup_CloudSaveDescription_ScoreRecord", "Best:"}};
    PlayerProfile profile;
    profile.mModificationTimestamp = DateTime(2018, 3, 5, 10, 20, 30);
    profile.scoreRecord = 4321;
    // The time of day is dropped: 10:20:30 becomes 00:00:00, and the month comes first, so this is
    // the fifth of March. Each label is followed by a space and each line by a line break.
    EXPECT_EQ(profile.GetProfileDescription(), "Saved: 03/05/2018 00:00:00\nBest: 4321\n");
}

}  // namespace
}  // namespace grim
