/*
 * Drives the touch processor in two ways: InterpAction takes a single touch and a screen density
 * and returns the swipe it completes, while Read takes a whole snapshot and hands on a touch, an
 * action and a tilt. The processor remembers where a touch began, so frames must reach it in
 * order, starting with a Began. Once a touch has given its action, further moves give None until
 * the next Began.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSnapshot.h"
#include "game/framework/InputProcessorTouch.h"

namespace grim {
namespace {

using Action = InterpretedAction;

// Finger id 0 throughout, because the swipe cases need just one finger.
Touch At(TouchPhase iPhase, float iX, float iY) { return Touch{0, {iX, iY}, iPhase}; }

struct SwipeCase {
    const char* what;
    float dpi;
    std::vector<Touch> frames;
    std::vector<Action> expected;
};

TEST(InputProcessorTouchTest, SwipesBecomeAtMostOneActionPerTouch) {
    // Distances count in inches: 48 pixels at 160 dpi are 0.3, while 32 and 16 are 0.2 and 0.1 and
    // stay too short. At 30 dpi a pixel floor decides instead: 10 * 10 = 100 is not above 120, but
    // 11 * 11 = 121 is. A move of 40 by 47.7 is a turn, since 40 * 1.4 = 56 exceeds 47.7.
    const std::vector<SwipeCase> cases = {
        {"0.3 inch right on 160 dpi turns right once", 160,
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Moved, 148, 100), At(TouchPhase::Moved, 300, 100),
          At(TouchPhase::Ended, 300, 100)},
         {Action::None, Action::TurnRight, Action::None, Action::None}},
        {"left is a turn left", 160, {At(TouchPhase::Began, 200, 100), At(TouchPhase::Moved, 150, 100)},
         {Action::None, Action::TurnLeft}},
        {"upwards is a jump, downwards a slide", 160,
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Moved, 100, 130), At(TouchPhase::Began, 100, 100),
          At(TouchPhase::Moved, 100, 70)},
         {Action::None, Action::Jump, Action::None, Action::Slide}},
        {"20 and 10 hundredths stay below both thresholds", 160,
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Moved, 132, 116)}, {Action::None, Action::None}},
        {"a low-density screen needs more than 120 square pixels", 30,
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Moved, 110, 100), At(TouchPhase::Moved, 111, 100)},
         {Action::None, Action::None, Action::TurnRight}},
        {"stationary and ended frames never act", 160,
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Stationary, 200, 100), At(TouchPhase::Ended, 200, 100)},
         {Action::None, Action::None, Action::None}},
        {"a diagonal of 50 degrees is still a turn", 160,
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Moved, 140, 147.7f)}, {Action::None, Action::TurnRight}},
        {"a move without a begin never acts", 160, {At(TouchPhase::Moved, 400, 100)}, {Action::None}},
        {"an unknown density counts as 160 dpi", 0,
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Moved, 148, 100)}, {Action::None, Action::TurnRight}},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new processor per case; a start point left from the last one could let the move
        // without a begin act.
        InputProcessorTouch processor;
        std::vector<Action> actions;
        for (const Touch& touch : c.frames) actions.push_back(processor.InterpAction(touch, c.dpi));
        EXPECT_EQ(actions, c.expected);
    }
}

TEST(InputProcessorTouchTest, SteepDiagonalsArePickedByTheVerticalRule) {
    InputProcessorTouch processor;
    processor.InterpAction(At(TouchPhase::Began, 100, 100), 160);
    // |dx| * 1.4 = 28 is not above |dy| = 40: vertical, upwards.
    EXPECT_EQ(processor.InterpAction(At(TouchPhase::Moved, 80, 140), 160), Action::Jump);
}

TEST(InputProcessorTouchTest, EachFrameHandsOnTheFirstFingerOrACanceledEmptyTouchAndTheTilt) {
    struct Case {
        float accelerationX;
        std::vector<Touch> fingers;
        Touch touch;
        float tilt;
    };
    const Touch empty{0, {0.0f, 0.0f}, TouchPhase::Canceled};
    // Tilt is acceleration x times -5, held to -1 through 1: 0.1 gives -0.5, while -3 would give
    // 15 and ends at 1.
    const std::vector<Case> cases = {
        {0.0f, {}, empty, 0.0f},
        {0.1f, {}, empty, -0.5f},
        {-0.12f, {}, empty, 0.6f},
        {0.5f, {}, empty, -1.0f},
        {-3.0f, {}, empty, 1.0f},
        {0.0f, {Touch{2, {30.0f, 40.0f}, TouchPhase::Stationary}, Touch{5, {90.0f, 10.0f}, TouchPhase::Began}},
         Touch{2, {30.0f, 40.0f}, TouchPhase::Stationary}, 0.0f},
    };
    InputProcessorTouch processor;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        InputSnapshot snapshot;
        snapshot.SetAcceleration({cases[i].accelerationX, 0.7f, -0.7f});
        // In the last case finger 2 comes first and is handed on, although finger 5 is the one
        // that has just begun.
        for (const Touch& finger : cases[i].fingers) snapshot.AddTouch(finger);
        Touch touch;
        // Values no case expects, so an output that Read leaves untouched fails the checks.
        Action action = Action::Jump;
        float tilt = 99.0f;
        processor.Read(snapshot, touch, action, tilt);
        EXPECT_EQ(touch.fingerId, cases[i].touch.fingerId);
        EXPECT_EQ(touch.position, cases[i].touch.position);
        EXPECT_EQ(touch.phase, cases[i].touch.phase);
        EXPECT_EQ(action, Action::None);
        EXPECT_FLOAT_EQ(tilt, cases[i].tilt);
    }
}

}  // namespace
}  // namespace grim
