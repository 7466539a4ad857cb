/*
 * Pins down how DateTime builds, parses, formats, compares and adds dates. Most tests are tables
 * of inputs and expected results, run in a loop with SCOPED_TRACE so that a failure names its row.
 * Expected values come from At, and ExpectSame compares clock ticks and offset separately, because
 * equality on DateTime looks at the UTC instant alone. The test of the current time replaces the
 * wall clock with a fake one, so its results don't depend on the machine.
 */
#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/DateTime.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

// Builds a date from clock fields as read at the given offset. The constructor goes no finer than
// milliseconds, so the fraction is added afterwards in ticks, ten million to the second: 1'234'567
// ticks give .1234567.
DateTime At(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, int iOffsetMinutes = 0,
            int64_t iFractionTicks = 0) {
    return DateTime(iYear, iMonth, iDay, iHour, iMinute, iSecond, 0, iOffsetMinutes) + TimeSpan(iFractionTicks);
}

// Stricter than ==, under which 10:00 at +01:00 equals 09:00 at UTC. Comparing the two parts also
// catches a parser that finds the right instant but loses the offset.
void ExpectSame(const DateTime& iActual, const DateTime& iExpected) {
    EXPECT_EQ(iActual.Ticks(), iExpected.Ticks());
    EXPECT_EQ(iActual.OffsetMinutes(), iExpected.OffsetMinutes());
}

TEST(DateTimeTest, RoundTripFormWritesSevenDigitsAndTheOffset) {
    EXPECT_EQ(At(2026, 12, 27, 15, 41, 5, 60, 1'234'567).ToRoundTripString(), "2026-12-27T15:41:05.1234567+01:00");
    // Five ticks must be padded on the left to .0000005, and -330 minutes must be split into
    // -05:30 with the sign written once.
    EXPECT_EQ(At(2018, 3, 5, 10, 20, 30, -330, 5).ToRoundTripString(), "2018-03-05T10:20:30.0000005-05:30");
    EXPECT_EQ(DateTime::MinValue.ToRoundTripString(), "0001-01-01T00:00:00.0000000+00:00");
    EXPECT_EQ(DateTime::MaxValue.ToRoundTripString(), "9999-12-31T23:59:59.9999999+00:00");
}

TEST(DateTimeTest, RoundTripFormReadsBackExactly) {
    // The values cover both ends of the range, the largest offset on a leap day, and negative
    // offsets with and without a half hour.
    const DateTime values[] = {
        DateTime::MinValue,
        DateTime::MaxValue,
        At(2026, 12, 27, 15, 41, 5, 60, 1'234'567),
        At(2016, 2, 29, 23, 59, 59, DateTime::MaxOffsetMinutes, 9'999'999),
        At(2000, 1, 1, 0, 0, 0, -12 * 60),
        At(1994, 11, 15, 8, 12, 31, -330, 1),
    };
    for (const DateTime& value : values) {
        const std::string text = value.ToRoundTripString();
        SCOPED_TRACE(text);
        const auto parsed = DateTime::TryParse(text);
        ASSERT_TRUE(parsed.has_value());
        ExpectSame(*parsed, value);
    }
}

TEST(DateTimeTest, ParsingIsLenientAboutTheForm) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // A missing zone reads as offset zero, and missing seconds or a missing time read as zero. A
    // short fraction is scaled, so .12 becomes 1'200'000 ticks, while digits past the seventh are
    // dropped, so .123456789 becomes 1'234'567.
    const Case cases[] = {
        {"2018-03-05T10:20:30.1234567+00:00", At(2018, 3, 5, 10, 20, 30, 0, 1'234'567)},
        {"2018-03-05T10:20:30Z", At(2018, 3, 5, 10, 20, 30)},
        {"2018-03-05T10:20:30.5z", At(2018, 3, 5, 10, 20, 30, 0, 5'000'000)},
        {"2018-03-05T10:20:30", At(2018, 3, 5, 10, 20, 30)},
        {"2018-03-05 10:20:30.12+02:00", At(2018, 3, 5, 10, 20, 30, 120, 1'200'000)},
        {"  2018-03-05T10:20:30-05:30\r\n", At(2018, 3, 5, 10, 20, 30, -330)},
        {"2018-03-05T10:20:30.123456789+01:00", At(2018, 3, 5, 10, 20, 30, 60, 1'234'567)},
        {"2018-03-05T10:20:30 +0100", At(2018, 3, 5, 10, 20, 30, 60)},
        {"2018-03-05T10:20:30+01", At(2018, 3, 5, 10, 20, 30, 60)},
        {"2018-03-05T10:20", At(2018, 3, 5, 10, 20, 0)},
        {"2018-3-5T7:05:00", At(2018, 3, 5, 7, 5, 0)},
        {"2018-03-05", At(2018, 3, 5, 0, 0, 0)},
        {"2016-02-29T00:00:00+14:00", At(2016, 2, 29, 0, 0, 0, 14 * 60)},
        {"0001-01-01T00:00:00.0000000+00:00", DateTime::MinValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value());
        ExpectSame(*parsed, c.expected);
    }
}

TEST(DateTimeTest, ParsingRejectsWhatIsNotADate) {
    // Leniency has limits: the year needs its four digits, a time needs its minutes, and a decimal
    // point needs digits after it. The last two rows are well formed, but their offsets move the
    // UTC instant out of range: midnight on the first day at +01:00 would be 23:00 on the day
    // before year one.
    const char* rejected[] = {
        "",
        "   ",
        "garbage",
        "18-03-05T10:20:30Z",
        "2018/03/05 10:20:30",
        "2018-13-01T00:00:00Z",
        "2019-02-29T00:00:00Z",
        "2018-04-31",
        "2018-03-05T24:00:00",
        "2018-03-05T10:60:00",
        "2018-03-05T10:20:60",
        "2018-03-05T10",
        "2018-03-05T10:20:30.",
        "2018-03-05T10:20:30.Z",
        "2018-03-05T10:20:30Zjunk",
        "2018-03-05T10:20:30+15:00",
        "2018-03-05T10:20:30+01:60",
        "2018-03-05T10:20:30+1:00",
        "2018-03-05T10:20:30 GMT",
        "2018-03-05X10:20:30",
        "0000-12-31T00:00:00Z",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::TryParse(text).has_value());
    }
}

TEST(DateTimeTest, HttpDateHeaderReadsAsUtc) {
    const auto parsed = DateTime::TryParseRfc1123("Tue, 15 Nov 1994 08:12:31 GMT");
    ASSERT_TRUE(parsed.has_value());
    ExpectSame(*parsed, At(1994, 11, 15, 8, 12, 31));
    EXPECT_EQ(parsed->ToRfc1123String(), "Tue, 15 Nov 1994 08:12:31 GMT");
    // Written in UTC whatever the offset.
    EXPECT_EQ(At(2026, 12, 28, 0, 41, 5, 9 * 60).ToRfc1123String(), "Sun, 27 Dec 2026 15:41:05 GMT");
}

TEST(DateTimeTest, HttpDateHeaderForms) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // This form is stricter than the one above: it wants a two-digit day, the GMT suffix and a
    // weekday that matches the date. Letter case in the names and surrounding white space are
    // forgiven.
    const Case cases[] = {
        {" Sun, 06 Nov 1994 08:49:37 GMT\r\n", true},
        {"sun, 06 nov 1994 08:49:37 GMT", true},
        {"Wed, 29 Feb 2012 23:59:59 GMT", true},
        {"Mon, 06 Nov 1994 08:49:37 GMT", false},  // 6 November 1994 was a Sunday
        {"Sun, 06 Nov 1994 08:49:37 UTC", false},
        {"Sun, 06 Nov 1994 08:49:37", false},
        {"Sun, 6 Nov 1994 08:49:37 GMT", false},
        {"Sunday, 06-Nov-94 08:49:37 GMT", false},
        {"Sun Nov  6 08:49:37 1994", false},
        {"Wed, 31 Nov 1994 08:49:37 GMT", false},
        {"Sun, 06 Nov 1994 24:00:00 GMT", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::TryParseRfc1123(c.text).has_value(), c.accepted);
    }
}

TEST(DateTimeTest, CivilDatesAcrossLeapYears) {
    struct Case {
        int year, month, day;
        int64_t daysSinceYearOne;
        DayOfWeek dayOfWeek;
    };
    // Day 0 is a Monday, so the weekday follows from the day count modulo 7: 719'162 leaves 3,
    // which makes 1 January 1970 a Thursday.
    const Case cases[] = {
        {1, 1, 1, 0, DayOfWeek::Monday},
        {1970, 1, 1, 719'162, DayOfWeek::Thursday},
        {1994, 11, 15, 728'246, DayOfWeek::Tuesday},
        {2000, 2, 29, 730'178, DayOfWeek::Tuesday},
        {2018, 3, 5, 736'757, DayOfWeek::Monday},
        {2026, 12, 27, 739'976, DayOfWeek::Sunday},
        {2100, 3, 1, 766'703, DayOfWeek::Monday},
        {9999, 12, 31, 3'652'058, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const DateTime date(c.year, c.month, c.day, 13, 14, 15, 16);
        // Integer division drops the 13:14:15.016 time of day and leaves whole days. The offset is
        // zero here, so clock ticks and UTC ticks agree.
        EXPECT_EQ(date.Ticks() / TimeSpan::TicksPerDay, c.daysSinceYearOne);
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.Hour(), 13);
        EXPECT_EQ(date.Minute(), 14);
        EXPECT_EQ(date.Second(), 15);
        EXPECT_EQ(date.Millisecond(), 16);
    }
}

TEST(DateTimeTest, TheDayAfterTheTwentyEighthOfFebruary) {
    struct Case {
        int year;
        int month, day;
    };
    // Century years are leap years only when divisible by 400, so 2000 and 2400 reach the 29th
    // while 1900 and 2100 go straight to 1 March.
    const Case cases[] = {{2000, 2, 29}, {2016, 2, 29}, {2019, 3, 1}, {1900, 3, 1}, {2100, 3, 1}, {2400, 2, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const DateTime next = DateTime(c.year, 2, 28, 12, 0, 0).AddDays(1);
        EXPECT_EQ(next.Month(), c.month);
        EXPECT_EQ(next.Day(), c.day);
        // The expected day doubles as the leap year flag: 29 means the month has that day, and 1
        // means it ended on the 28th.
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.day == 29 ? 29 : 28);
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.day == 29);
    }
}

// Arithmetic clamps where the constructor throws: a result past either end becomes MinValue or
// MaxValue. MinValue is tick 0, so the distance between the two ends equals MaxTicks.
TEST(DateTimeTest, MinValueIsTheFirstInstantAndArithmeticStopsAtTheEnds) {
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue.Year(), 1);
    EXPECT_EQ(DateTime::MinValue.DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::MinValue.AddDays(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddSeconds(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue + TimeSpan::MaxValue, DateTime::MaxValue);
    EXPECT_EQ((DateTime::MaxValue - DateTime::MinValue).Ticks(), DateTime::MaxTicks);
}

TEST(DateTimeTest, ComponentsOutOfRangeThrowNamingTheArgument) {
    struct Case {
        int year, month, day, hour, offsetMinutes;
        const char* parameter;
    };
    // Each row breaks one argument and expects its name in the error. In the last row 60 minutes
    // is a legal offset by itself, but it puts the UTC instant an hour before year one, so the
    // offset is the argument blamed.
    const Case cases[] = {
        {0, 1, 1, 0, 0, "iYear"},        {2019, 13, 1, 0, 0, "iMonth"}, {2019, 2, 29, 0, 0, "iDay"},
        {2019, 1, 1, 24, 0, "iHour"},    {2019, 1, 1, 0, 900, "iOffsetMinutes"},
        {1, 1, 1, 0, 60, "iOffsetMinutes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        try {
            DateTime(c.year, c.month, c.day, c.hour, 0, 0, 0, c.offsetMinutes);
            // Reached when the constructor accepts the values. Without it, a row that throws
            // nothing would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.parameter(), c.parameter);
        }
    }
}

TEST(DateTimeTest, OrderAndEqualityFollowTheUtcInstant) {
    // 10:00 at +01:00 is 09:00 UTC. It therefore equals london, comes before 09:30 UTC although
    // its clock reads later, and lies 30 minutes from it.
    const DateTime paris = At(2026, 12, 27, 10, 0, 0, 60);
    const DateTime london = At(2026, 12, 27, 9, 0, 0);
    EXPECT_EQ(paris, london);
    EXPECT_LT(paris, At(2026, 12, 27, 9, 30, 0));
    EXPECT_GT(paris, At(2026, 12, 27, 9, 30, 0, 60));
    EXPECT_EQ((At(2026, 12, 27, 9, 30, 0) - paris).TotalMinutes(), 30.0);

    const DateTime universal = paris.ToUniversalTime();
    EXPECT_EQ(universal.OffsetMinutes(), 0);
    EXPECT_EQ(universal.Hour(), 9);
    EXPECT_EQ(universal, paris);
    const DateTime tokyo = paris.ToOffset(9 * 60);
    EXPECT_EQ(tokyo.Hour(), 18);
    // Date clears the time of day on the local clock and keeps the local day, here the 27th in
    // Tokyo.
    EXPECT_EQ(tokyo.Date().Hour(), 0);
    EXPECT_EQ(tokyo.Date().Day(), 27);
}

TEST(DateTimeTest, NowAndLocalTimeFollowTheWallClock) {
    // The fake clock stands at 23:30 UTC with a local offset of 90 minutes, so local time reads
    // 01:00 on the 28th: the same instant on another calendar day.
    test::FakeWallClock clock(At(2026, 12, 27, 23, 30, 0).UtcTicks(), 90);
    const DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.OffsetMinutes(), 0);
    EXPECT_EQ(utc.Hour(), 23);
    const DateTime local = DateTime::Now();
    EXPECT_EQ(local, utc);
    EXPECT_EQ(local.OffsetMinutes(), 90);
    EXPECT_EQ(local.Day(), 28);
    EXPECT_EQ(local.Hour(), 1);
    ExpectSame(utc.ToLocalTime(), local);
    // Moving the fake clock changes what UtcNow returns next, while utc keeps the instant it was
    // given, so the difference is exactly two hours.
    clock.utcTicks += TimeSpan::FromHours(2).Ticks();
    EXPECT_EQ((DateTime::UtcNow() - utc).TotalHours(), 2.0);
}

TEST(DateTimeTest, CustomPatternsInTheInvariantCulture) {
    const DateTime afternoon = At(2022, 3, 7, 14, 5, 9, 60, 1'230'000);
    const DateTime morning = At(2009, 6, 1, 0, 7, 3, -90);
    struct Case {
        DateTime value;
        const char* pattern;
        const char* text;
    };
    // The number of repeated letters selects the width: for 14:05:09, h:m:s gives 2:5:9 while
    // HH:mm gives 14:05. Midnight on the twelve-hour clock is 12, not 00. Text in single or double
    // quotes, or after a backslash, is copied as it stands, which keeps the T in the fourth
    // pattern from being read as a format letter.
    const Case cases[] = {
        {afternoon, "ddd dd.MM.yyy 'At' HH:mm tt", "Mon 07.03.2022 At 14:05 PM"},
        {afternoon, "dddd, MMMM d, yy h:m:s t", "Monday, March 7, 22 2:5:9 P"},
        {afternoon, "MM/dd/yyyy HH:mm:ss.fff z zz", "03/07/2022 14:05:09.123 +1 +01"},
        {morning, "hh:mm:ss tt zzz \"T\"\\Z", "12:07:03 AM -01:30 TZ"},
        {morning, "ddd, dd MMM yyyy", "Mon, 01 Jun 2009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.value.Format(c.pattern), c.text);
    }
}

}  // namespace
}  // namespace grim
