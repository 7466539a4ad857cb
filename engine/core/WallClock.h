// The device's wall clock, the one clock that does not follow the stepped frames; tests inject
// their own.
#pragma once

#include <cstdint>

namespace grim {

class WallClock {
public:
    virtual ~WallClock() = default;
    // 100-nanosecond ticks since 0001-01-01T00:00:00 UTC.
    virtual int64_t UtcTicks() const = 0;
    // The local zone's offset from UTC at that instant, in minutes.
    virtual int LocalOffsetMinutes(int64_t iUtcTicks) const = 0;

    static WallClock& Current();
    // Replaces the process's clock; null restores the system clock. The caller keeps ownership.
    static void Inject(WallClock* iClock);
};

}  // namespace grim
