// A wall clock that reads what the test sets, injected for the test's lifetime.
#pragma once

#include "engine/core/WallClock.h"

namespace grim::test {

class FakeWallClock : public WallClock {
public:
    FakeWallClock(int64_t iUtcTicks, int iOffsetMinutes) : utcTicks(iUtcTicks), offsetMinutes(iOffsetMinutes) {
        WallClock::Inject(this);
    }
    ~FakeWallClock() override { WallClock::Inject(nullptr); }
    FakeWallClock(const FakeWallClock&) = delete;
    FakeWallClock& operator=(const FakeWallClock&) = delete;

    int64_t UtcTicks() const override { return utcTicks; }
    int LocalOffsetMinutes(int64_t) const override { return offsetMinutes; }

    int64_t utcTicks;
    int offsetMinutes;
};

}  // namespace grim::test
