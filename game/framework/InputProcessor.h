// Turns the frame's raw input into what the game consumes: one touch, at most one interpreted
// action per touch and a tilt value, handed after all per-frame updates to the current popup or the
// current game state. Created once by the root script for the platform.
#pragma once

#include <memory>

#include "game/framework/InterpretedAction.h"

namespace grim {

class BaseGameSuperState;
class InputSnapshot;
struct Touch;

class InputProcessor {
public:
    using InterpretedAction = grim::InterpretedAction;

    virtual ~InputProcessor() = default;

    // A touch processor on touch devices; elsewhere a keyboard processor, after logging that the
    // type could not be decided (the editor gets one without the log).
    static std::unique_ptr<InputProcessor> Create();

    // Reads the frame's input and hands touch, action and tilt to the state's ProcessInput.
    void Update(float iDeltaTime, BaseGameSuperState& iGameState);
    // The popup form: the same reading, handed to PopupManager::ProcessInput (a static service,
    // so it takes no receiver).
    void UpdatePopup(float iScaledDeltaTime);
    virtual void Shutdown() {}

    // One frame's reading; each processor has its own rules.
    virtual void Read(const InputSnapshot& iInput, Touch& outTouch, InterpretedAction& outAction, float& outTilt) = 0;
};

}  // namespace grim
