/*
 * Pins down a span of time held as whole ticks, ten million to the second: how the factories turn
 * fractional units into ticks, how the ticks read back as components, totals and text, and what
 * happens at the limits of the range.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/TimeSpan.h"

namespace grim {
namespace {

TEST(TimeSpanTest, ComponentsAndTotalsOfALongSpan) {
    const TimeSpan span = TimeSpan::FromHours(27.5) + TimeSpan::FromSeconds(9.25);
    // A component is what the larger units leave over: 27.5 hours is 1 day, 3 hours and 30
    // minutes, and 9.25 seconds is 9 seconds and 250 milliseconds.
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 9);
    EXPECT_EQ(span.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 27.5 * 3600 + 9.25);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(2).TotalMinutes(), 2880.0);
}

TEST(TimeSpanTest, NegativeComponentsCarryTheSign) {
    const TimeSpan span = -TimeSpan::FromSeconds(90);
    // -90 seconds divides toward zero into -1 minute and -30 seconds, not -2 minutes and +30.
    EXPECT_EQ(span.Minutes(), -1);
    EXPECT_EQ(span.Seconds(), -30);
    EXPECT_LT(span, TimeSpan::Zero);
    EXPECT_EQ((span + TimeSpan::FromSeconds(90)).Ticks(), 0);
}

TEST(TimeSpanTest, FactoriesRoundToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0 / 3.0).Ticks(), 3'333'333);
    // Two thirds of a second is 6,666,666.67 ticks; cutting the fraction would end in 6.
    EXPECT_EQ(TimeSpan::FromSeconds(2.0 / 3.0).Ticks(), 6'666'667);
    EXPECT_EQ(TimeSpan::FromSeconds(-2.0 / 3.0).Ticks(), -6'666'667);
}

TEST(TimeSpanTest, OutOfRangeValuesSaturateInsteadOfWrapping) {
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    // The lowest value has no positive counterpart, so its negation stops at the highest.
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
}

TEST(TimeSpanTest, HoursMinutesSecondsPadsEachPartToTwoDigits) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Hours run on past 24, and fractions of a second are cut, not rounded. Half a second below
    // zero leaves no whole second, so it gets no minus sign.
    const Case cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan::FromMilliseconds(999), "00:00:00"},
        {TimeSpan::FromSeconds(59.9), "00:00:59"},
        {TimeSpan::FromSeconds(3661), "01:01:01"},
        {TimeSpan::FromMinutes(240), "04:00:00"},
        {TimeSpan::FromHours(27) + TimeSpan::FromSeconds(189), "27:03:09"},
        {TimeSpan::FromHours(100), "100:00:00"},
        {-(TimeSpan::FromHours(1) + TimeSpan::FromSeconds(30 * 60 + 15)), "-01:30:15"},
        {TimeSpan::FromMilliseconds(-500), "00:00:00"},
        {TimeSpan::MaxValue, "256204778:48:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.span.ToHoursMinutesSeconds(), c.text);
    }
}

}  // namespace
}  // namespace grim
