#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/framework/GameContext.h"
#include "game/framework/TimeManager.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

TEST(TimeManagerTest, MonsterRechargeTimesAddUpByCharge) {
    struct Case {
        int charges;
        double minutes;
    };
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
    const DateTime device(2026, 12, 27, 15, 0, 0);
    test::FakeWallClock clock(device.UtcTicks(), 60);
    EXPECT_EQ(TimeManager::verifiedTime(), device);
    EXPECT_EQ(TimeManager::verifiedTime().OffsetMinutes(), 0);

    engine.Step(0.5f);
    engine.Step(0.25f);
    TimeManager::Update();
    EXPECT_FLOAT_EQ(TimeManager::realTimeSinceStartup(), 0.75f);
    // No profile yet: nothing is charged and the whole recharge lies ahead.
    EXPECT_FALSE(TimeManager::freeChestCharged());
    EXPECT_EQ(TimeManager::freeChestRechargeTimeLeft(), TimeManager::FreeChestRechargeTime);
}

}  // namespace
}  // namespace grim
