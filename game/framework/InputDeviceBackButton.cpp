/*
 * Keeps one back-key flag in the current GameContext, rewritten by Update from the input snapshot
 * and cleared by ConsumePress, so later isPressed calls in that frame return false.
 */
#include "game/framework/InputDeviceBackButton.h"

#include "engine/input/InputSystem.h"
#include "game/framework/GameContext.h"

namespace grim {

namespace {
InputDeviceBackButton::State& Self() { return GameContext::State<InputDeviceBackButton::State>(); }
}  // namespace

void InputDeviceBackButton::Update() {
    const InputSystem* input = InputSystem::Current();
    // Without an input system the flag turns false, so an old press cannot linger.
    Self().mButtonPressed = input && input->snapshot().GetKeyUp(KeyCode::Escape);
}

bool InputDeviceBackButton::isPressed() { return Self().mButtonPressed; }

void InputDeviceBackButton::ConsumePress() { Self().mButtonPressed = false; }

}  // namespace grim
