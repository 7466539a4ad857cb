/*
 * Checks that a stopwatch keeps its time through a stop and a later start, and drops it on a
 * reset. Real time passes while the tests run, so readings are compared with zero or with each
 * other, not with a fixed duration.
 */
#include <gtest/gtest.h>

#include "engine/core/Stopwatch.h"

namespace grim {
namespace {

TEST(StopwatchTest, StartsStoppedAtZero) {
    const Stopwatch stopwatch;
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.Elapsed(), TimeSpan::Zero);
}

TEST(StopwatchTest, StoppedTimeIsFrozenAndKeptByTheNextStart) {
    Stopwatch stopwatch = Stopwatch::StartNew();
    EXPECT_TRUE(stopwatch.IsRunning());
    const TimeSpan early = stopwatch.Elapsed();
    stopwatch.Stop();
    EXPECT_FALSE(stopwatch.IsRunning());
    const TimeSpan stopped = stopwatch.Elapsed();
    EXPECT_GE(stopped, early);
    EXPECT_EQ(stopwatch.Elapsed(), stopped);

    stopwatch.Start();
    stopwatch.Stop();
    // A run can be too short to measure, so an equal reading passes too.
    EXPECT_GE(stopwatch.Elapsed(), stopped);
}

TEST(StopwatchTest, ResetClearsAndStopsRestartClearsAndRuns) {
    Stopwatch stopwatch = Stopwatch::StartNew();
    stopwatch.Reset();
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.Elapsed(), TimeSpan::Zero);
    stopwatch.Restart();
    EXPECT_TRUE(stopwatch.IsRunning());
}

}  // namespace
}  // namespace grim
