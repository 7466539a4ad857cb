/*
 * Checks the recharge arithmetic, the clock used when no time has been verified, and the free
 * chest timer of a profile. A fake wall clock holds the device time at a known moment, so time
 * differences come out exact. The engine is stepped by hand, and TimeManager::Update then carries
 * its time over.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/framework/GameContext.h"
#include "game/framework/TimeManager.h"
#include "game/framework/states/RootGameScript.h"
#include "game/player/ProfileManager.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

TEST(TimeManagerTest, MonsterRechargeTimesAddUpByCharge) {
    struct Case {
        int charges;
        double minutes;
    };
    // The value is a running sum: three charges take 29 minutes, and the fourth and fifth add 135
    // more to make 164. Further charges add zero, so nine give the same 164, and a negative count
    // gives zero.
    for (const Case& c : {Case{-2, 0}, Case{0, 0}, Case{1, 3}, Case{3, 29}, Case{5, 164}, Case{9, 164}}) {
        SCOPED_TRACE(c.charges);
        EXPECT_DOUBLE_EQ(TimeManager::GetTotalTimeForCharges(c.charges).TotalMinutes(), c.minutes);
    }
    EXPECT_EQ(TimeManager::GetMonsterRechargeTime(6), TimeSpan::Zero);
    EXPECT_DOUBLE_EQ(TimeManager::GetMonsterRechargeTime(4).TotalMinutes(), 45);
}

TEST(TimeManagerTest, WithoutAVerifiedConnectionTheClockIsTheDevicesAndRealTimeFollowsTheEngine) {
    Engine engine;
    GameContext context;
    TimeManager::Initialize(RootGameScript::TimeSources());
    const DateTime device(2026, 12, 27, 15, 0, 0);
    test::FakeWallClock clock(device.UtcTicks(), 60);
    // The fake clock was installed after Initialize, so the time has to be read at the moment of
    // the call.
    EXPECT_EQ(TimeManager::verifiedTime(), device);
    EXPECT_EQ(TimeManager::verifiedTime().OffsetMinutes(), 0);

    engine.Step(0.5f);
    engine.Step(0.25f);
    // One update after two steps gives 0.5 + 0.25, so the total comes from the engine and not from
    // counting updates.
    TimeManager::Update();
    EXPECT_FLOAT_EQ(TimeManager::realTimeSinceStartup(), 0.75f);
    // No profile yet: nothing is charged and the whole recharge lies ahead.
    EXPECT_FALSE(TimeManager::freeChestCharged());
    EXPECT_EQ(TimeManager::freeChestRechargeTimeLeft(), TimeManager::FreeChestRechargeTime);
}

TEST(TimeManagerTest, TheFreeChestTimerReadsTheProfileAndNeverRechargesWithoutAVerifiedTime) {
    Engine engine;
    GameContext context;
    TimeManager::Initialize(RootGameScript::TimeSources());
    const DateTime device(2026, 12, 27, 15, 0, 0);
    test::FakeWallClock clock(device.UtcTicks(), 0);
    // A new player's chest is charged, and its recharge began 5 hours before creation.
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    PlayerProfile& profile = *ProfileManager::profile();
    EXPECT_TRUE(TimeManager::freeChestCharged());
    // The recharge takes 4 hours and 5 have passed, which leaves minus 1. The time left is not
    // held at zero.
    EXPECT_EQ(TimeManager::freeChestRechargeTimeLeft(), -TimeSpan::FromHours(1));

    struct Case {
        TimeSpan sinceTaken;
        TimeSpan left;
    };
    // The time left is 4 hours minus the time since the chest was taken. One second past the end
    // gives minus one second, and a chest taken 30 minutes ahead gives 240 + 30 = 270 minutes.
    const Case cases[] = {
        {TimeSpan::Zero, TimeManager::FreeChestRechargeTime},
        {TimeSpan::FromHours(4) - TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(1)},
        {TimeSpan::FromHours(4), TimeSpan::Zero},
        {TimeSpan::FromHours(4) + TimeSpan::FromSeconds(1), -TimeSpan::FromSeconds(1)},
        // A chest taken "in the future" (the clock stepped back) waits longer.
        {-TimeSpan::FromMinutes(30), TimeSpan::FromMinutes(270)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceTaken.TotalSeconds());
        // Set again for each case, so that a recharge by Update would show in the check that
        // follows it.
        profile.freeChestCharged = false;
        profile.mFreeChestRechargeTimestamp = device - c.sinceTaken;
        EXPECT_EQ(TimeManager::freeChestRechargeTimeLeft(), c.left);
        // The device clock alone never recharges the chest.
        engine.Step(1.0f / 60.0f);
        TimeManager::Update();
        EXPECT_FALSE(TimeManager::freeChestCharged());
    }
    profile.freeChestCharged = true;
    TimeManager::Update();
    EXPECT_TRUE(TimeManager::freeChestCharged()) << "a charged chest stays charged";
    profile.monsterRechargeEnabled = true;
    EXPECT_TRUE(TimeManager::monsterRechargeInProcess());
}

}  // namespace
}  // namespace grim
