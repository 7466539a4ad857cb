// A timed routine as a list of steps: "wait N seconds on this clock", "wait until this holds",
// "do this". Built by chaining, then handed to the RoutineService, which runs it.
#pragma once

#include <functional>
#include <vector>

#include "engine/platform/RoutineClock.h"

namespace grim {

class Routine {
public:
    struct Step {
        enum class Kind { Wait, WaitUntil, Do };
        Kind kind = Kind::Do;
        float seconds = 0.0f;
        RoutineClock clock = RoutineClock::Scaled;
        std::function<bool()> condition;
        std::function<void()> action;
    };

    Routine& WaitSeconds(float iSeconds, RoutineClock iClock);
    // Checked once per advance until it holds.
    Routine& WaitUntil(std::function<bool()> iCondition);
    Routine& Then(std::function<void()> iAction);

    const std::vector<Step>& steps() const { return mSteps; }

private:
    std::vector<Step> mSteps;
};

}  // namespace grim
