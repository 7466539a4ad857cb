/*
 * Turns a fixed interval into frame start times: Wait sleeps until the slot NextSlot picks, then
 * measures the real delta between wakes.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace grim {

FramePacer::FramePacer(std::chrono::duration<double> iInterval)
    : mInterval(std::chrono::duration_cast<Clock::duration>(iInterval)) {}

FramePacer::Clock::time_point FramePacer::NextSlot(Clock::time_point iNow) {
    if (!mStarted || iNow > mNext + MaxBehind * mInterval) {
        mStarted = true;
        mNext = iNow;
        mPreviousStart = iNow - mInterval;
    }
    // Behind the schedule, frames come twice as often until it is met again, never back to back.
    const Clock::time_point slot = std::max(mNext, mPreviousStart + mInterval / 2);
    // Counted from the schedule, not from iNow: with 10 ms slots, a frame due at 20 that starts at
    // 23 leaves the next due at 30.
    mNext += mInterval;
    mPreviousStart = std::max(slot, iNow);
    return slot;
}

float FramePacer::Wait() {
    // Read first, because NextSlot sets mStarted.
    const bool first = !mStarted;
    std::this_thread::sleep_until(NextSlot(Clock::now()));
    const Clock::time_point start = Clock::now();
    const float delta = first ? std::chrono::duration<float>(mInterval).count()
                              : std::chrono::duration<float>(start - mLastStart).count();
    mLastStart = start;
    return delta;
}

}  // namespace grim
