/*
 * Takes the first finger and the accelerometer and turns a long enough move into one action. Began
 * stores the start position and clears the consumed flag; the first accepted move sets it, and
 * later moves give None until the next Began.
 */
#include "game/framework/InputProcessorTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSnapshot.h"

namespace grim {

void InputProcessorTouch::Read(const InputSnapshot& iInput, Touch& outTouch, InterpretedAction& outAction,
                               float& outTilt) {
    // An acceleration of 0.1 gives -0.5; beyond 0.2 either way the tilt stays at its limit.
    outTilt = std::clamp(iInput.acceleration().x * -ZTabletSensitivity, -1.0f, 1.0f);
    outTouch = iInput.touchCount() > 0 ? iInput.GetTouch(0) : mEmptyTouch;
    outAction = InterpAction(outTouch, iInput.dpi());
}

InterpretedAction InputProcessorTouch::InterpAction(const Touch& iTouch, float iDpi) {
    if (iTouch.phase == TouchPhase::Began) {
        mTouchConsumed = false;
        mTouchInitialPosition = iTouch.position;
    }
    // A screen that reports no density counts as an ordinary phone's.
    const float dpi = iDpi > 0.0f && std::isfinite(iDpi) ? iDpi : InputSnapshot::DefaultDpi;
    // Start minus current, so a finger moving towards smaller x gives a positive x and turns left.
    const glm::vec2 pixels = mTouchInitialPosition - iTouch.position;
    const glm::vec2 delta = pixels / dpi * 100.0f;
    if (iTouch.phase != TouchPhase::Moved || mTouchConsumed) return InterpretedAction::None;
    // At 200 dpi a 60 pixel sideways move gives 30 and passes.
    if (!(std::abs(delta.x) > 25.0f || std::abs(delta.y) > 16.0f)) return InterpretedAction::None;
    if (glm::dot(pixels, pixels) <= 120.0f) return InterpretedAction::None;
    mTouchConsumed = true;
    // Favours turns: 30 across and 40 along y compares 42 with 40 and turns.
    if (std::abs(delta.x) * 1.4f > std::abs(delta.y)) {
        return delta.x >= 0.0f ? InterpretedAction::TurnLeft : InterpretedAction::TurnRight;
    }
    if (std::abs(delta.y) * 1.2f > std::abs(delta.x)) {
        return delta.y >= 0.0f ? InterpretedAction::Slide : InterpretedAction::Jump;
    }
    return InterpretedAction::None;
}

}  // namespace grim
