/*
 * Checks how the time scale controller drives the engine's time scale: fixed types, eased changes
 * that end in a fixed type, and a manual value. SetTimeScale already applies the first step, and
 * later steps come from calling Update after each engine step. The current type belongs to the
 * game context.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/framework/GameContext.h"
#include "game/framework/TimeScaleController.h"

namespace grim {
namespace {

using Type = TimeScaleController::TimeScaleType;

class TimeScaleControllerTest : public testing::Test {
protected:
    // One frame as the root runs it: the engine advances, then the controller updates.
    void Frame() {
        // The engine goes first, so the update works with the length of the new frame.
        mEngine.Step(1.0f / 60.0f);
        TimeScaleController::Update();
    }
    Engine mEngine;
    GameContext mContext;
};

TEST_F(TimeScaleControllerTest, AnimatedTypesReachTheirEndsInTheExpectedSteps) {
    struct Case {
        Type from;
        Type animating;
        Type end;
        float endScale;
        int steps;
    };
    // The setter's own update is the first step, so frames in which the root also updates count
    // after it: at 60 fps the eased scale passes 0.03 on the 51st step and 0.997 on the 85th.
    for (const Case& c : {Case{Type::Running, Type::AnimatingStopped, Type::Stopped, 0.0f, 51},
                          Case{Type::Stopped, Type::AnimatingRunning, Type::Running, 1.0f, 85}}) {
        // This gives the setters below a frame length of 1/60 second for their own update.
        mEngine.Step(1.0f / 60.0f);
        TimeScaleController::SetTimeScale(c.from);
        TimeScaleController::SetTimeScale(c.animating);
        int steps = 1;
        // The type changes from animating to its end by itself, which ends the loop. The limit of
        // 500 turns a scale that does not arrive into a failed check instead of an endless test.
        while (TimeScaleController::timeScale() == c.animating && steps < 500) {
            Frame();
            ++steps;
        }
        // The counts fit a step that closes 1/15 of the remaining gap: (14/15)^51 is about 0.0296,
        // and 1 - (14/15)^85 is about 0.9972.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(TimeScaleController::timeScale(), c.end);
        EXPECT_FLOAT_EQ(mEngine.time().timeScale(), c.endScale);
    }
}

TEST_F(TimeScaleControllerTest, SameTypeTwiceAppliesOnceAndManualFollowsItsValue) {
    mEngine.Step(1.0f / 60.0f);
    TimeScaleController::SetTimeScale(Type::AnimatingStopped);
    const float afterFirst = mEngine.time().timeScale();
    // Repeating the type must not run another update, or the scale would sink one step further.
    TimeScaleController::SetTimeScale(Type::AnimatingStopped);
    EXPECT_FLOAT_EQ(mEngine.time().timeScale(), afterFirst);
    EXPECT_LT(afterFirst, 1.0f);

    TimeScaleController::SetManualControlTimeScale(0.25f);
    TimeScaleController::SetTimeScale(Type::ManualControl);
    EXPECT_FLOAT_EQ(mEngine.time().timeScale(), 0.25f);
    // The type is already ManualControl, so the new value is checked after the next frame's
    // update.
    TimeScaleController::SetManualControlTimeScale(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(mEngine.time().timeScale(), 0.5f);
}

TEST_F(TimeScaleControllerTest, ALongFrameReachesTheTargetAtOnce) {
    // At the pace the step counts above fit, 4 per second, 0.3 seconds would cover 1.2 times the
    // gap. The scale must stop at 0 and not pass it.
    mEngine.Step(0.3f);
    TimeScaleController::SetTimeScale(Type::AnimatingStopped);
    EXPECT_EQ(TimeScaleController::timeScale(), Type::Stopped);
    EXPECT_FLOAT_EQ(mEngine.time().timeScale(), 0.0f);
}

TEST_F(TimeScaleControllerTest, AFreshContextStartsRunning) {
    TimeScaleController::SetTimeScale(Type::Stopped);
    {
        // The inner context has its own state. Once it is gone the outer state is in force again,
        // still stopped.
        GameContext fresh;
        EXPECT_EQ(TimeScaleController::timeScale(), Type::Running);
    }
    EXPECT_EQ(TimeScaleController::timeScale(), Type::Stopped);
}

}  // namespace
}  // namespace grim
