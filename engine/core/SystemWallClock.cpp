/*
 * Gives the system time as UTC ticks and the local zone's offset at a given instant.
 */
#include "engine/core/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace grim {

namespace {
constexpr int64_t TicksPerSecond = 10'000'000;
// 1970-01-01T00:00:00 in ticks since 0001-01-01.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

int64_t SystemWallClock::UtcTicks() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

int SystemWallClock::LocalOffsetMinutes(int64_t iUtcTicks) const {
    int64_t seconds = iUtcTicks - UnixEpochTicks;
    // Rounds down before 1970 as well: -1 tick becomes second -1, where plain division would give
    // 0.
    seconds = seconds >= 0 ? seconds / TicksPerSecond : -((-seconds + TicksPerSecond - 1) / TicksPerSecond);
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return 0;
    // tm_gmtoff is seconds east of UTC, daylight saving included: 7200 gives 120.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace grim
