// The operating system's clock and local time zone.
#pragma once

#include "engine/core/WallClock.h"

namespace grim {

class SystemWallClock : public WallClock {
public:
    int64_t UtcTicks() const override;
    int LocalOffsetMinutes(int64_t iUtcTicks) const override;
};

}  // namespace grim
