/*
 * Appends steps in call order and runs none of them. Each builder fills just the fields its kind
 * uses, leaves the rest at their defaults and returns the same routine for chaining.
 */
#include "engine/platform/Routine.h"

namespace grim {

Routine& Routine::WaitSeconds(float iSeconds, RoutineClock iClock) {
    Step step;
    step.kind = Step::Kind::Wait;
    step.seconds = iSeconds;
    step.clock = iClock;
    mSteps.push_back(std::move(step));
    return *this;
}

Routine& Routine::WaitUntil(std::function<bool()> iCondition) {
    Step step;
    step.kind = Step::Kind::WaitUntil;
    step.condition = std::move(iCondition);
    mSteps.push_back(std::move(step));
    return *this;
}

Routine& Routine::Then(std::function<void()> iAction) {
    Step step;
    step.kind = Step::Kind::Do;
    step.action = std::move(iAction);
    mSteps.push_back(std::move(step));
    return *this;
}

}  // namespace grim
