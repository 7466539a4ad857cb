/*
 * Keeps a list of started routines and moves each forward in Advance, which calls Step until the
 * routine must wait or ends. Stopping only sets a flag; Advance skips flagged entries and removes
 * them at its end, so steps may start or stop routines while the list is being worked through.
 */
#include "engine/platform/RoutineService.h"

#include <algorithm>

#include "engine/core/HookGuard.h"
#include "engine/core/Time.h"

namespace grim {

namespace {
// Float frame deltas summed over many frames fall a hair short of the whole they add up to.
constexpr double WaitTolerance = 1e-5;
}  // namespace

RoutineService::RoutineId RoutineService::Start(Routine iRoutine) {
    auto running = std::make_shared<Running>();
    // Ids count up from 1, so 0 is never handed out at first.
    running->id = mNextId++;
    running->routine = std::move(iRoutine);
    mRoutines.push_back(running);
    return running->id;
}

void RoutineService::Stop(RoutineId iId) {
    for (auto& running : mRoutines) {
        if (running->id == iId) running->stopped = true;
    }
}

void RoutineService::StopAll() {
    for (auto& running : mRoutines) running->stopped = true;
}

bool RoutineService::IsRunning(RoutineId iId) const {
    return std::any_of(mRoutines.begin(), mRoutines.end(),
                       [iId](const auto& iRunning) { return iRunning->id == iId && !iRunning->stopped; });
}

int RoutineService::Count() const {
    return static_cast<int>(std::count_if(mRoutines.begin(), mRoutines.end(),
                                          [](const auto& iRunning) { return !iRunning->stopped; }));
}

void RoutineService::Advance(const Time& iTime) {
    const float realNow = iTime.realtimeSinceStartup();
    // The first advance has no earlier reading, so its real delta is 0 rather than the whole time
    // since start-up.
    const float realDelta = mAdvanced ? std::max(0.0f, realNow - mLastRealTime) : 0.0f;
    mLastRealTime = realNow;
    mAdvanced = true;

    // Routines started by the steps below join the list but wait for the next advance.
    const std::vector<std::shared_ptr<Running>> snapshot = mRoutines;
    for (const auto& running : snapshot) {
        // An earlier routine in this same advance may have stopped this one.
        if (running->stopped) continue;
        if (!Step(*running, iTime, realDelta)) running->stopped = true;
    }
    std::erase_if(mRoutines, [](const auto& iRunning) { return iRunning->stopped; });
}

bool RoutineService::Step(Running& ioRunning, const Time& iTime, float iRealDelta) {
    const std::vector<Routine::Step>& steps = ioRunning.routine.steps();
    while (ioRunning.step < steps.size()) {
        // Checked between steps because an action may have stopped its own routine.
        if (ioRunning.stopped) return false;
        const Routine::Step& step = steps[ioRunning.step];
        switch (step.kind) {
            case Routine::Step::Kind::Wait: {
                // The advance that begins a wait adds no delta, since that frame's time passed
                // before the wait. At 0.25 s a frame, a 1 s wait ends on the fourth advance after
                // it began.
                if (!ioRunning.waiting) {
                    ioRunning.waiting = true;
                    ioRunning.waited = 0.0;
                } else {
                    const float delta = step.clock == RoutineClock::Scaled     ? iTime.deltaTime()
                                        : step.clock == RoutineClock::Unscaled ? iTime.unscaledDeltaTime()
                                                                               : iRealDelta;
                    ioRunning.waited += delta;
                }
                // A sum of 0.999995 s already ends a 1 s wait. Zero seconds ends at once, and time
                // beyond the wait isn't carried into the next: at 0.3 s a frame, 1 s ends at 1.2
                // and the 0.2 is dropped.
                if (ioRunning.waited + WaitTolerance < step.seconds) return true;
                ioRunning.waiting = false;
                break;
            }
            case Routine::Step::Kind::WaitUntil: {
                bool holds = false;
                // An empty condition counts as true. A false result from the guard ends the
                // routine before the condition's answer is considered.
                if (!HookGuard::Run([&] { holds = !step.condition || step.condition(); })) return false;
                if (!holds) return true;
                break;
            }
            case Routine::Step::Kind::Do:
                if (step.action && !HookGuard::Run(step.action)) return false;
                break;
        }
        // Reached only by a completed step; returning true above leaves the index in place, so the
        // next advance resumes the same step.
        ++ioRunning.step;
    }
    return false;
}

}  // namespace grim
