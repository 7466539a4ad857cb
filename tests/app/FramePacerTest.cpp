#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace grim {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

struct PacedFrame {
    // When the frame asks for its slot, relative to the first frame's request.
    milliseconds asked;
    // The slot it is given, on the same scale.
    milliseconds slot;
};

// A 10 ms schedule: late wakes and slow frames, as a loaded machine gives them.
TEST(FramePacerTest, SlotsFollowTheFirstFrameWhateverTheLateness) {
    const std::vector<PacedFrame> frames = {
        {milliseconds(0), milliseconds(0)},
        // Asked early: waits for its slot.
        {milliseconds(3), milliseconds(10)},
        // Woken late each time: the next slots do not move.
        {milliseconds(12), milliseconds(20)},
        {milliseconds(21), milliseconds(30)},
        {milliseconds(38), milliseconds(40)},
        // Behind by half a slot: at once, and the one after is back on the schedule.
        {milliseconds(55), milliseconds(50)},
        {milliseconds(58), milliseconds(60)},
        // A long frame, five slots behind: frames come every 5 ms, never back to back, until the
        // schedule is met at 170 ms.
        {milliseconds(120), milliseconds(70)},
        {milliseconds(121), milliseconds(125)},
        {milliseconds(126), milliseconds(130)},
        {milliseconds(131), milliseconds(135)},
        {milliseconds(136), milliseconds(140)},
        {milliseconds(141), milliseconds(145)},
        {milliseconds(146), milliseconds(150)},
        {milliseconds(151), milliseconds(155)},
        {milliseconds(156), milliseconds(160)},
        {milliseconds(161), milliseconds(165)},
        {milliseconds(166), milliseconds(170)},
        {milliseconds(171), milliseconds(180)},
        // A stall of more than eight slots: the schedule starts again from now.
        {milliseconds(400), milliseconds(400)},
        {milliseconds(401), milliseconds(410)},
    };
    FramePacer pacer(std::chrono::duration<double>(0.010));
    const Clock::time_point origin = Clock::now();
    for (const PacedFrame& frame : frames) {
        EXPECT_EQ(pacer.NextSlot(origin + frame.asked) - origin, Clock::duration(frame.slot))
            << "asked at " << frame.asked.count() << " ms";
    }
}

// Many frames each woken a little late end where the schedule says, not later by the sum.
TEST(FramePacerTest, LatenessDoesNotAddUp) {
    FramePacer pacer(std::chrono::duration<double>(1.0 / 60.0));
    const Clock::time_point origin = Clock::now();
    Clock::time_point slot = pacer.NextSlot(origin);
    for (int frame = 1; frame < 600; ++frame) slot = pacer.NextSlot(slot + std::chrono::microseconds(400));
    const double seconds = std::chrono::duration<double>(slot - origin).count();
    EXPECT_NEAR(seconds, 599.0 / 60.0, 1e-5);
}

TEST(FramePacerTest, TheFirstFrameIsOneIntervalAndLaterOnesTheRealTimeBetweenFrames) {
    FramePacer pacer(std::chrono::duration<double>(0.002));
    const Clock::time_point before = Clock::now();
    EXPECT_FLOAT_EQ(pacer.Wait(), 0.002f);
    const float second = pacer.Wait();
    const float third = pacer.Wait();
    const double elapsed = std::chrono::duration<double>(Clock::now() - before).count();
    // The deltas are measured from frame to frame: positive, and together within the time that passed.
    EXPECT_GT(second, 0.0f);
    EXPECT_GT(third, 0.0f);
    EXPECT_LE(second + third, elapsed + 1e-6);
}

}  // namespace
}  // namespace grim
