#include "engine/core/TimeSpan.h"

#include <fmt/format.h>

namespace grim {

std::string TimeSpan::ToHoursMinutesSeconds() const {
    // Whole seconds first, so a span shorter than a second never shows as "-00:00:00".
    const int64_t wholeSeconds = mTicks / TicksPerSecond;
    const uint64_t magnitude = wholeSeconds < 0 ? 0 - static_cast<uint64_t>(wholeSeconds) : static_cast<uint64_t>(wholeSeconds);
    return fmt::format("{}{:02}:{:02}:{:02}", wholeSeconds < 0 ? "-" : "", magnitude / 3600, magnitude / 60 % 60,
                       magnitude % 60);
}

}  // namespace grim
