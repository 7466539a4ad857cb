/*
 * Checks where the current time comes from: the system clock by default, or a fake one for as long
 * as it lives. The system clock itself is tested for its tick count, measured from the start of
 * year one, and for the local offset it reports under several time zones.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/SystemWallClock.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

// Casting a pointer gives null for another kind of clock, where casting a reference would throw.
bool IsSystemClock(WallClock& iClock) { return dynamic_cast<SystemWallClock*>(&iClock) != nullptr; }

TEST(WallClockTest, InjectionReplacesTheSystemClockUntilCleared) {
    EXPECT_TRUE(IsSystemClock(WallClock::Current()));
    {
        // The fake takes over when constructed and gives way when the block ends.
        test::FakeWallClock fake(DateTime(2026, 12, 27, 15, 41, 5).UtcTicks(), 60);
        EXPECT_EQ(&WallClock::Current(), &fake);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 27, 15, 41, 5));
    }
    EXPECT_TRUE(IsSystemClock(WallClock::Current()));
}

TEST(WallClockTest, SystemClockCountsTicksFromYearOne) {
    // Bracketed by the precise clock: std::time reads a coarse clock that can lag a reading just made.
    const auto microseconds = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const int64_t before = microseconds();
    const int64_t ticks = SystemWallClock().UtcTicks();
    const int64_t after = microseconds();
    const int64_t unixEpoch = DateTime(1970, 1, 1).UtcTicks();
    constexpr int64_t TicksPerMicrosecond = TimeSpan::TicksPerSecond / 1'000'000;
    EXPECT_GE(ticks, unixEpoch + before * TicksPerMicrosecond);
    // The later reading is cut to whole microseconds, so the true time may lie just under one
    // microsecond beyond it; hence the added 1 and the strict comparison.
    EXPECT_LT(ticks, unixEpoch + (after + 1) * TicksPerMicrosecond);
}

TEST(WallClockTest, SystemClockReadsTheLocalZoneOffsetAtTheInstant) {
    struct Case {
        const char* zone;
        DateTime instant;
        int offsetMinutes;
    };
    // These zone strings count hours west of Greenwich, so IST-5:30 lies east and gives +330
    // minutes. The same zone in January and July shows that the offset depends on the instant
    // asked about.
    const Case cases[] = {
        {"UTC0", DateTime(2026, 7, 1), 0},
        {"IST-5:30", DateTime(2026, 7, 1), 330},
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2026, 1, 15), 60},
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2026, 7, 15), 120},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2026, 1, 15), -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        // The C library takes up the changed variable here.
        tzset();
        EXPECT_EQ(SystemWallClock().LocalOffsetMinutes(c.instant.UtcTicks()), c.offsetMinutes);
    }
}

}  // namespace
}  // namespace grim
