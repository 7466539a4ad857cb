/*
 * Adds up time over several runs: mMeasured holds the finished ones, mStartedAt the start of the
 * current one.
 */
#include "engine/core/Stopwatch.h"

namespace grim {

Stopwatch Stopwatch::StartNew() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start() {
    // A second Start keeps the first start time.
    if (mRunning) return;
    mStartedAt = Clock::now();
    mRunning = true;
}

void Stopwatch::Stop() {
    if (!mRunning) return;
    mMeasured += Clock::now() - mStartedAt;
    mRunning = false;
}

void Stopwatch::Reset() {
    mMeasured = {};
    mRunning = false;
}

void Stopwatch::Restart() {
    mMeasured = {};
    mStartedAt = Clock::now();
    mRunning = true;
}

TimeSpan Stopwatch::Elapsed() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    // Counts the current run without stopping it; 1.5 s gives 15,000,000 ticks.
    const Clock::duration measured = mRunning ? mMeasured + (Clock::now() - mStartedAt) : mMeasured;
    return TimeSpan(std::chrono::duration_cast<Ticks>(measured).count());
}

}  // namespace grim
