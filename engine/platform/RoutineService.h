// Runs timed routines ("wait 30 s, then wait until reachable, then load"). The engine calls
// Advance once per frame, after the per-frame hooks. A wait counts the frame deltas of its clock
// from the advance in which it begins; a routine started during an advance first runs in the next.
// A step that throws is logged with its stack trace and ends its routine.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/Routine.h"

namespace grim {

class Time;

class RoutineService {
public:
    using RoutineId = int;

    RoutineId Start(Routine iRoutine);
    // Unknown or finished ids are ignored; a routine may stop itself from one of its steps.
    void Stop(RoutineId iId);
    void StopAll();
    bool IsRunning(RoutineId iId) const;
    int Count() const;

    void Advance(const Time& iTime);

private:
    struct Running {
        RoutineId id;
        Routine routine;
        size_t step = 0;
        bool waiting = false;
        double waited = 0.0;
        bool stopped = false;
    };

    // Runs the routine's steps until one has to wait; false once it has ended.
    bool Step(Running& ioRunning, const Time& iTime, float iRealDelta);

    std::vector<std::shared_ptr<Running>> mRoutines;
    RoutineId mNextId = 1;
    float mLastRealTime = 0.0f;
    bool mAdvanced = false;
};

}  // namespace grim
