/*
 * Chooses the processor for the platform and carries each frame's reading to its consumer. Both
 * update paths run the virtual Read on the current snapshot and differ only in the receiver: the
 * given game state or the popup manager.
 */
#include "game/framework/InputProcessor.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/BaseGameSuperState.h"
#include "game/framework/InputProcessorKeyboard.h"
#include "game/framework/InputProcessorTouch.h"
#include "game/framework/gui/PopupManager.h"

namespace grim {

std::unique_ptr<InputProcessor> InputProcessor::Create() {
    // The editor test comes first, so it wins over the mobile test if both hold.
    if (ApplicationUtils::isEditor()) return std::make_unique<InputProcessorKeyboard>();
    if (ApplicationUtils::isMobilePlatform()) return std::make_unique<InputProcessorTouch>();
    Log::Error("InputProcessor: Unable to decide InputProcessor type! Returning InputProcessorKeyboard as default.");
    return std::make_unique<InputProcessorKeyboard>();
}

void InputProcessor::Update(float, BaseGameSuperState& iGameState) {
    const InputSystem* input = InputSystem::Current();
    if (!input) return;
    Touch touch;
    InterpretedAction action;
    float tilt;
    // Action and tilt start without a value, so each Read must assign them on every path.
    Read(input->snapshot(), touch, action, tilt);
    iGameState.ProcessInput(touch, action, tilt);
}

void InputProcessor::UpdatePopup(float) {
    const InputSystem* input = InputSystem::Current();
    if (!input) return;
    Touch touch;
    InterpretedAction action;
    float tilt;
    Read(input->snapshot(), touch, action, tilt);
    PopupManager::ProcessInput(touch, action, tilt);
}

}  // namespace grim
