/*
 * Builds the frame's touch, action and tilt from the mouse and keys. The action and tilt depend on
 * this frame's keys alone, while the touch phase also needs what earlier frames left behind:
 * whether a press is open and where the pointer was.
 */
#include "game/framework/InputProcessorKeyboard.h"

#include "engine/input/InputSnapshot.h"

namespace grim {

void InputProcessorKeyboard::Read(const InputSnapshot& iInput, Touch& outTouch, InterpretedAction& outAction,
                                  float& outTilt) {
    // A wins when both keys are held, giving 1.
    outTilt = iInput.GetKey(KeyCode::A) ? 1.0f : (iInput.GetKey(KeyCode::D) ? -1.0f : 0.0f);

    if (iInput.GetKeyDown(KeyCode::T)) {
        outAction = InterpretedAction::Debug_Suicide;
    } else if (iInput.GetKey(KeyCode::R)) {
        // R is tested as held, so this repeats every frame until release; the other keys act only
        // in the frame they go down.
        outAction = InterpretedAction::MutantTrtansform;
    } else if (iInput.GetKeyDown(KeyCode::E)) {
        outAction = InterpretedAction::TurnRight;
    } else if (iInput.GetKeyDown(KeyCode::Q)) {
        outAction = InterpretedAction::TurnLeft;
    } else if (iInput.GetKeyDown(KeyCode::S)) {
        outAction = InterpretedAction::Slide;
    } else if (iInput.GetKeyDown(KeyCode::W)) {
        outAction = InterpretedAction::Jump;
    } else {
        outAction = InterpretedAction::None;
    }

    const glm::vec2 position = iInput.mousePosition();
    outTouch.fingerId = 0;
    outTouch.position = position;
    if (iInput.GetMouseButtonDown(MouseButton::Left)) {
        outTouch.phase = TouchPhase::Began;
        mTouchInitialPosition = position;
        mInputClickDown = true;
    } else if (iInput.GetMouseButtonUp(MouseButton::Left)) {
        outTouch.phase = TouchPhase::Ended;
        mInputClickDown = false;
    } else if (mInputClickDown && !iInput.GetMouseButton(MouseButton::Left)) {
        // Released in the frame of its press: that frame began the touch, this one ends it.
        outTouch.phase = TouchPhase::Ended;
        mInputClickDown = false;
    } else if (mInputClickDown) {
        outTouch.phase = position != mLastTouchPosition ? TouchPhase::Moved : TouchPhase::Stationary;
    } else {
        // With no press open the position still follows the mouse; only the phase says there is no
        // touch.
        outTouch.phase = TouchPhase::Canceled;
    }
    // Stored after the comparison above; stored earlier, a drag would always read as Stationary.
    mLastTouchPosition = position;
}

}  // namespace grim
