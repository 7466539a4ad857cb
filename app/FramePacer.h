// Keeps the app's frames on a fixed schedule of the real clock: the window's 60 a second and the
// headless --realtime runs. Slots are counted from the first frame, so a late wake never pushes the
// frames after it; after a long frame the next ones come at twice the rate until the schedule is
// met, and a stall of more than eight slots starts the schedule again from now. The app's frame
// loop drives it.
#pragma once

#include <chrono>

namespace grim {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(std::chrono::duration<double> iInterval);

    // Waits for the next slot; returns the real seconds since the previous frame began (one
    // interval for the first frame, which does not wait).
    float Wait();
    // The schedule without the clock: the moment a frame asked for at iNow may begin (iNow itself
    // for the first frame; a moment already past means at once).
    Clock::time_point NextSlot(Clock::time_point iNow);

    Clock::duration interval() const { return mInterval; }

private:
    static constexpr int MaxBehind = 8;

    Clock::duration mInterval;
    // The next slot of the schedule, and when the frame before began (or was due to).
    Clock::time_point mNext;
    Clock::time_point mPreviousStart;
    Clock::time_point mLastStart;
    bool mStarted = false;
};

}  // namespace grim
