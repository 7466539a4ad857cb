// Measures real elapsed time on the steady clock, independent of the stepped frame clocks; used
// only for the start-up timing logs ("NetworkController took: 00:00:00").
#pragma once

#include <chrono>

#include "engine/core/TimeSpan.h"

namespace grim {

class Stopwatch {
public:
    static Stopwatch StartNew();

    // Start and Stop keep the time measured so far; Reset clears it and stops; Restart clears it
    // and starts again.
    void Start();
    void Stop();
    void Reset();
    void Restart();

    bool IsRunning() const { return mRunning; }
    TimeSpan Elapsed() const;

private:
    using Clock = std::chrono::steady_clock;

    Clock::duration mMeasured{};
    Clock::time_point mStartedAt{};
    bool mRunning = false;
};

}  // namespace grim
