/*
 * Feeds made-up input frames to the desktop input processor and checks the action, tilt and touch
 * it reports. A frame opens with BeginFrame on the snapshot, then takes its key or mouse changes,
 * and is handed last to Read, which fills all three outputs. The mouse tests keep one snapshot and
 * one processor over several frames, because a touch phase depends on what happened in the frame
 * before. The last test covers which processor the factory picks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSnapshot.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/InputProcessor.h"
#include "game/framework/InputProcessorKeyboard.h"
#include "engine/core/LogCapture.h"

namespace grim {
namespace {

using Action = InterpretedAction;

TEST(InputProcessorKeyboardTest, KeysGiveActionsInPriorityOrderAndTilt) {
    struct Case {
        std::vector<KeyCode> held;
        std::vector<KeyCode> pressed;
        Action action;
        float tilt;
    };
    // Where two keys go down together the table fixes the winner: S over W, Q over S, E over Q. A
    // held R changes what E means, from a right turn to the transform. A and D held together give
    // the tilt of A alone, 1, instead of cancelling out.
    const std::vector<Case> cases = {
        {{}, {}, Action::None, 0.0f},
        {{}, {KeyCode::W}, Action::Jump, 0.0f},
        {{}, {KeyCode::S, KeyCode::W}, Action::Slide, 0.0f},
        {{}, {KeyCode::Q, KeyCode::S}, Action::TurnLeft, 0.0f},
        {{}, {KeyCode::E, KeyCode::Q}, Action::TurnRight, 0.0f},
        {{KeyCode::R}, {KeyCode::E}, Action::MutantTrtansform, 0.0f},
        {{KeyCode::R}, {KeyCode::T}, Action::Debug_Suicide, 0.0f},
        {{KeyCode::A, KeyCode::D}, {}, Action::None, 1.0f},
        {{KeyCode::D}, {}, Action::None, -1.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Fresh objects per case, so no key or touch carries over.
        InputSnapshot snapshot;
        InputProcessorKeyboard processor;
        snapshot.BeginFrame();
        for (KeyCode key : cases[i].held) snapshot.PressKey(key);
        snapshot.BeginFrame();  // held keys are no longer pressed in this frame
        for (KeyCode key : cases[i].pressed) snapshot.PressKey(key);
        Touch touch;
        Action action;
        float tilt;
        processor.Read(snapshot, touch, action, tilt);
        EXPECT_EQ(action, cases[i].action);
        EXPECT_FLOAT_EQ(tilt, cases[i].tilt);
    }
}

// Steps the mouse frame by frame and keeps the phase of each frame's touch.
class MouseFrames {
public:
    template <typename Change>
    void Frame(Change&& iChange) {
        // Opening the frame drops the press marks of the last one. The change must come after it,
        // or its own press would be wiped before Read sees it.
        snapshot.BeginFrame();
        iChange();
        Touch touch;
        Action action;
        float tilt;
        processor.Read(snapshot, touch, action, tilt);
        phases.push_back(touch.phase);
        // The position follows the mouse even in frames whose phase is Canceled.
        EXPECT_EQ(touch.position, snapshot.mousePosition());
    }
    void Frame() {
        Frame([] {});
    }

    InputSnapshot snapshot;
    InputProcessorKeyboard processor;
    std::vector<TouchPhase> phases;
};

TEST(InputProcessorKeyboardTest, TheMouseStandsInForTheFinger) {
    MouseFrames mouse;
    mouse.Frame();
    mouse.Frame([&] {
        mouse.snapshot.SetMousePosition({10, 20});
        mouse.snapshot.PressMouseButton(MouseButton::Left);
    });
    mouse.Frame();
    mouse.Frame([&] { mouse.snapshot.SetMousePosition({30, 20}); });
    mouse.Frame([&] { mouse.snapshot.ReleaseMouseButton(MouseButton::Left); });
    mouse.Frame();
    // Idle, press, hold, move while held, release, idle: one phase for each of the six frames.
    EXPECT_EQ(mouse.phases, (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Began, TouchPhase::Stationary,
                                                     TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Canceled}));
}

TEST(InputProcessorKeyboardTest, AClickPressedAndReleasedWithinOneFrameEndsInTheNext) {
    // A quick tap on a touchpad lands both in one frame: the touch begins there and ends in the
    // next frame instead of staying down until the next click.
    MouseFrames mouse;
    mouse.Frame([&] {
        mouse.snapshot.SetMousePosition({40, 50});
        mouse.snapshot.PressMouseButton(MouseButton::Left);
        mouse.snapshot.ReleaseMouseButton(MouseButton::Left);
    });
    mouse.Frame();
    mouse.Frame();
    // A later press must begin a new touch, and with no release it stays down as Stationary.
    mouse.Frame([&] { mouse.snapshot.PressMouseButton(MouseButton::Left); });
    mouse.Frame();
    EXPECT_EQ(mouse.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled,
                                                     TouchPhase::Began, TouchPhase::Stationary}));
}

TEST(InputProcessorKeyboardTest, TheDesktopGetsTheKeyboardProcessorWithTheLoggedError) {
    GameContext context;
    LogCapture log;
    auto processor = InputProcessor::Create();
    EXPECT_NE(dynamic_cast<InputProcessorKeyboard*>(processor.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "InputProcessor: Unable to decide InputProcessor type! Returning InputProcessorKeyboard as default."));
    // The flag steers Create, so the desktop half has to run before it is set.
    ApplicationUtils::SetMobilePlatform(true);
    EXPECT_EQ(dynamic_cast<InputProcessorKeyboard*>(InputProcessor::Create().get()), nullptr);
}

}  // namespace
}  // namespace grim
