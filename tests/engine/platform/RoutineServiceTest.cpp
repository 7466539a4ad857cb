/*
 * Checks how routines, chains of steps and waits, are run by RoutineService. Start() only
 * registers a routine and returns its id; the steps run inside Advance(), which Frame() calls once
 * after moving the clock. A routine leaves the count when it finishes, is stopped or throws, and
 * none of these may disturb the others. The expected values are counted in frames, so the results
 * do not depend on the speed of the machine.
 */
#include "engine/platform/RoutineService.h"

#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"

namespace grim {

class RoutineServiceTest : public ::testing::Test {
protected:
    void Frame(float iDelta = 1.0f / 60.0f) {
        mTime.Advance(iDelta);
        mRoutines.Advance(mTime);
    }

    Time mTime;
    RoutineService mRoutines;
};

TEST_F(RoutineServiceTest, AWaitLastsItsSecondsOfFrames) {
    int doneAt = 0;
    int frame = 0;
    mRoutines.Start(Routine().WaitSeconds(30.0f, RoutineClock::Unscaled).Then([&] { doneAt = frame; }));
    // The loop counts in the variable the lambda reads, so doneAt gets the number of the frame
    // that ran it. The limit of 2000 only ends the loop if the wait never does.
    for (frame = 1; frame <= 2000 && doneAt == 0; ++frame) Frame();
    // Begun in frame 1, it has waited 30 s of frames in frame 1801.
    EXPECT_EQ(doneAt, 1801);
    EXPECT_EQ(mRoutines.Count(), 0);
}

TEST_F(RoutineServiceTest, EachWaitFollowsItsClock) {
    struct Case {
        RoutineClock clock;
        bool doneWhileTimeIsStopped;
    };
    // At time scale 0 the 11 frames of 0.25 s pass 2.75 s unscaled and nothing scaled, so a wait
    // of 1 s ends on two of the clocks. Back at scale 1, five more frames add 1.25 s and the
    // scaled wait ends as well.
    for (const Case c : {Case{RoutineClock::Scaled, false}, Case{RoutineClock::Unscaled, true},
                         Case{RoutineClock::Real, true}}) {
        Time time;
        RoutineService routines;
        time.SetTimeScale(0.0f);
        bool done = false;
        routines.Start(Routine().WaitSeconds(1.0f, c.clock).Then([&] { done = true; }));
        for (int i = 0; i < 11; ++i) {
            time.Advance(0.25f);
            routines.Advance(time);
        }
        EXPECT_EQ(done, c.doneWhileTimeIsStopped) << static_cast<int>(c.clock);
        time.SetTimeScale(1.0f);
        for (int i = 0; i < 5; ++i) {
            time.Advance(0.25f);
            routines.Advance(time);
        }
        EXPECT_TRUE(done) << static_cast<int>(c.clock);
    }
}

TEST_F(RoutineServiceTest, WaitUntilIsCheckedOncePerAdvanceThenTheStepsGoOn) {
    bool reachable = false;
    int checks = 0;
    std::vector<std::string> order;
    mRoutines.Start(Routine()
                        .Then([&] { order.push_back("start"); })
                        .WaitUntil([&] {
                            ++checks;
                            return reachable;
                        })
                        .Then([&] { order.push_back("load"); }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"start"}));
    reachable = true;
    Frame();
    Frame();
    // Frames 1 to 3 found the condition false and frame 4 found it true; frame 5 must not ask
    // again.
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "load"}));
}

TEST_F(RoutineServiceTest, RoutinesStartedDuringAnAdvanceRunFromTheNext) {
    bool innerRan = false;
    mRoutines.Start(Routine().Then([&] { mRoutines.Start(Routine().Then([&] { innerRan = true; })); }));
    Frame();
    EXPECT_FALSE(innerRan);
    // The outer routine has finished, so the one counted is the inner routine, waiting for its
    // first Advance().
    EXPECT_EQ(mRoutines.Count(), 1);
    Frame();
    EXPECT_TRUE(innerRan);
}

TEST_F(RoutineServiceTest, StoppedRoutinesRunNoFurtherStep) {
    int steps = 0;
    // Declared before the routine because its first step captures it by reference. The step runs
    // in Advance(), after Start() has returned and the id has been stored.
    RoutineService::RoutineId self = 0;
    self = mRoutines.Start(Routine().Then([&] {
        ++steps;
        mRoutines.Stop(self);
    }).Then([&] { ++steps; }));
    const RoutineService::RoutineId waiting =
        mRoutines.Start(Routine().WaitSeconds(0.5f, RoutineClock::Real).Then([&] { steps += 10; }));
    Frame();
    EXPECT_TRUE(mRoutines.IsRunning(waiting));
    mRoutines.Stop(waiting);
    EXPECT_FALSE(mRoutines.IsRunning(waiting));
    // 60 frames are about 1 s, twice the stopped wait of 0.5 s. Had it gone on, steps would be 11
    // instead of 1.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(mRoutines.Count(), 0);
}

TEST_F(RoutineServiceTest, AThrowingStepIsLoggedAndEndsOnlyItsRoutine) {
    LogCapture log;
    bool after = false;
    bool other = false;
    mRoutines.Start(Routine().Then([] { throw GameError("broken step"); }).Then([&] { after = true; }));
    mRoutines.Start(Routine().WaitUntil([]() -> bool { throw std::runtime_error("broken condition"); }));
    // Started after the two that throw, so it runs only if Advance() carries on past them.
    mRoutines.Start(Routine().Then([&] { other = true; }));
    Frame();
    EXPECT_FALSE(after);
    EXPECT_TRUE(other);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken step"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken condition"));
    EXPECT_EQ(mRoutines.Count(), 0);
}

}  // namespace grim
