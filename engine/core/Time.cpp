/*
 * Moves all clocks by one frame's delta.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace grim {

void Time::Advance(float iUnscaledDelta) {
    const float unscaled = std::max(0.0f, iUnscaledDelta);
    mUnscaledDeltaTime = unscaled;
    // Capped before scaling: a 2 s stall at scale 0.5 gives 1/6 s.
    mDeltaTime = std::min(unscaled, MaximumDeltaTime) * mTimeScale;
    mTime += mDeltaTime;
    mUnscaledTime += unscaled;
    mRealtimeSinceStartup += unscaled;
    mTimeSinceLevelLoad += mDeltaTime;
    ++mFrameCount;
}

}  // namespace grim
