// A date and time of day with its offset from UTC (ticks of 100 ns since 0001-01-01 on the clock
// of that offset): profile time stamps, the verified network time, recharge timers. Now and UtcNow
// read WallClock::Current(), so tests inject the date. Civil dates are pure integer maths.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DayOfWeek.h"
#include "engine/core/TimeSpan.h"

namespace grim {

class DateTime {
public:
    // 9999-12-31T23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int MaxOffsetMinutes = 14 * 60;
    // The profile's time stamps: 2018-03-05T10:20:30.1234567+01:00.
    static constexpr std::string_view RoundTripPattern = "yyyy-MM-ddTHH:mm:ss.fffffffzzz";
    // The HTTP "date" header: Tue, 15 Nov 1994 08:12:31 GMT (always written in UTC).
    static constexpr std::string_view Rfc1123Pattern = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

    // The minimum value, 0001-01-01T00:00:00+00:00.
    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeError naming the component that is outside its range (or the offset
    // when the instant would fall outside the calendar in UTC).
    DateTime(int iYear, int iMonth, int iDay, int iHour = 0, int iMinute = 0, int iSecond = 0, int iMillisecond = 0,
             int iOffsetMinutes = 0);

    // An instant on the clock of the given offset; values outside the calendar are clamped to it.
    static DateTime FromUtcTicks(int64_t iUtcTicks, int iOffsetMinutes = 0);
    static DateTime UtcNow();
    // Offset by the wall clock's local zone.
    static DateTime Now();

    static const DateTime MinValue;
    static const DateTime MaxValue;

    static bool IsLeapYear(int iYear);
    // Throws ArgumentOutOfRangeError for a month outside 1..12.
    static int DaysInMonth(int iYear, int iMonth);

    // Ticks on this value's own clock (the local date and time at its offset).
    constexpr int64_t Ticks() const { return mTicks; }
    constexpr int64_t UtcTicks() const { return mTicks - int64_t{mOffsetMinutes} * TimeSpan::TicksPerMinute; }
    constexpr int OffsetMinutes() const { return mOffsetMinutes; }
    constexpr TimeSpan Offset() const { return TimeSpan(int64_t{mOffsetMinutes} * TimeSpan::TicksPerMinute); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    grim::DayOfWeek DayOfWeek() const;
    // Midnight of the same day, same offset.
    DateTime Date() const;

    // The same instant seen from another offset.
    DateTime ToOffset(int iOffsetMinutes) const;
    DateTime ToUniversalTime() const { return ToOffset(0); }
    // Offset by the wall clock's local zone at this instant.
    DateTime ToLocalTime() const;

    // Saturates at the ends of the calendar.
    DateTime Add(TimeSpan iSpan) const;
    DateTime AddDays(double iDays) const { return Add(TimeSpan::FromDays(iDays)); }
    DateTime AddHours(double iHours) const { return Add(TimeSpan::FromHours(iHours)); }
    DateTime AddMinutes(double iMinutes) const { return Add(TimeSpan::FromMinutes(iMinutes)); }
    DateTime AddSeconds(double iSeconds) const { return Add(TimeSpan::FromSeconds(iSeconds)); }
    DateTime AddMilliseconds(double iMilliseconds) const { return Add(TimeSpan::FromMilliseconds(iMilliseconds)); }
    DateTime operator+(TimeSpan iSpan) const { return Add(iSpan); }
    DateTime operator-(TimeSpan iSpan) const { return Add(-iSpan); }
    // The time between the two instants.
    TimeSpan operator-(const DateTime& iOther) const { return TimeSpan(UtcTicks() - iOther.UtcTicks()); }

    // Equality and order are those of the UTC instant; the offset does not take part.
    constexpr bool operator==(const DateTime& iOther) const { return UtcTicks() == iOther.UtcTicks(); }
    constexpr std::strong_ordering operator<=>(const DateTime& iOther) const { return UtcTicks() <=> iOther.UtcTicks(); }

    // A custom pattern in the invariant culture: y, M, d (ddd/dddd day names, MMM/MMMM month
    // names), H, h, m, s, f (up to 7), t/tt (AM/PM), z/zz/zzz (offset), '...' and "..." literals,
    // \ escapes; any other character is written as is.
    std::string Format(std::string_view iPattern) const;
    std::string ToRoundTripString() const { return Format(RoundTripPattern); }
    std::string ToRfc1123String() const { return ToUniversalTime().Format(Rfc1123Pattern); }

    // Reads the round-trip form leniently: surrounding white space, a space or 'T' between date and
    // time, optional seconds, 0 to 7 fraction digits (more are cut), blanks before the offset, 'Z',
    // "+hh:mm", "+hhmm", "+hh" or no offset (UTC); a date alone is midnight. Anything else gives
    // nullopt, never throws.
    static std::optional<DateTime> TryParse(std::string_view iText);
    // Reads the RFC 1123 form as UTC; the day name must match the date.
    static std::optional<DateTime> TryParseRfc1123(std::string_view iText);

private:
    constexpr DateTime(int64_t iTicks, int iOffsetMinutes) : mTicks(iTicks), mOffsetMinutes(iOffsetMinutes) {}

    int64_t mTicks = 0;
    int mOffsetMinutes = 0;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{MaxTicks, 0};

}  // namespace grim
