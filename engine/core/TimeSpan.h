// A signed length of time in 100-nanosecond ticks: timers, recharge times, the time between two
// dates, start-up timing logs. Arithmetic saturates at the ends of the range instead of wrapping.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace grim {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t iTicks) : mTicks(iTicks) {}

    // Rounded to the nearest tick; beyond the range saturates, NaN gives zero.
    static constexpr TimeSpan FromMilliseconds(double iValue) { return FromUnits(iValue, TicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(double iValue) { return FromUnits(iValue, TicksPerSecond); }
    static constexpr TimeSpan FromMinutes(double iValue) { return FromUnits(iValue, TicksPerMinute); }
    static constexpr TimeSpan FromHours(double iValue) { return FromUnits(iValue, TicksPerHour); }
    static constexpr TimeSpan FromDays(double iValue) { return FromUnits(iValue, TicksPerDay); }

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr int64_t Ticks() const { return mTicks; }

    // Components, truncated toward zero and carrying the span's sign.
    constexpr int Days() const { return static_cast<int>(mTicks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(mTicks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(mTicks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(mTicks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(mTicks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(mTicks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(mTicks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(mTicks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(mTicks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(mTicks) / TicksPerMillisecond; }

    // Whole hours (beyond 24 when the span is longer), minutes and seconds, each at least two
    // digits: "00:00:00", "27:03:09"; a negative span is written once with a leading "-".
    std::string ToHoursMinutesSeconds() const;

    constexpr TimeSpan operator-() const {
        return TimeSpan(mTicks == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -mTicks);
    }
    constexpr TimeSpan operator+(TimeSpan iOther) const { return TimeSpan(SaturatingAdd(mTicks, iOther.mTicks)); }
    constexpr TimeSpan operator-(TimeSpan iOther) const { return TimeSpan(SaturatingSubtract(mTicks, iOther.mTicks)); }
    constexpr TimeSpan& operator+=(TimeSpan iOther) { return *this = *this + iOther; }
    constexpr TimeSpan& operator-=(TimeSpan iOther) { return *this = *this - iOther; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    static constexpr int64_t SaturatingAdd(int64_t iA, int64_t iB) {
        int64_t sum = 0;
        if (!__builtin_add_overflow(iA, iB, &sum)) return sum;
        return iB > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    static constexpr int64_t SaturatingSubtract(int64_t iA, int64_t iB) {
        int64_t difference = 0;
        if (!__builtin_sub_overflow(iA, iB, &difference)) return difference;
        return iB < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    static constexpr TimeSpan FromUnits(double iValue, int64_t iTicksPerUnit) {
        const double ticks = iValue * static_cast<double>(iTicksPerUnit);
        if (ticks != ticks) return TimeSpan();
        // 2^63 as a double; anything at or beyond it would not convert.
        constexpr double Limit = 9223372036854775808.0;
        if (ticks >= Limit) return TimeSpan(std::numeric_limits<int64_t>::max());
        if (ticks <= -Limit) return TimeSpan(std::numeric_limits<int64_t>::min());
        const int64_t truncated = static_cast<int64_t>(ticks);
        const double rest = ticks - static_cast<double>(truncated);
        if (rest >= 0.5) return TimeSpan(SaturatingAdd(truncated, 1));
        if (rest <= -0.5) return TimeSpan(SaturatingAdd(truncated, -1));
        return TimeSpan(truncated);
    }

    int64_t mTicks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MinValue{std::numeric_limits<int64_t>::min()};
inline constexpr TimeSpan TimeSpan::MaxValue{std::numeric_limits<int64_t>::max()};

}  // namespace grim
