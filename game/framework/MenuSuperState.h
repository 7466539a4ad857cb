// The game state of the menu, entered after start-up and after every run: runs the menu scene and
// the window switcher, removes the start-up splash, resolves cloud-save conflicts and starts a run
// when the switcher asks for one. GameManager::Initialize creates it.
#pragma once

#include "game/framework/BaseGameSuperState.h"

namespace grim {

class MenuSuperState : public BaseGameSuperState {
public:
    explicit MenuSuperState(GameManager& iGameManager);

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void Shutdown() override;
    // Takes a finished run's statistics or the start-up splash.
    void SetParameters(const std::any& iParameters) override;
    // Starts a run; the window switcher's start buttons and the space key call it.
    void InitiateShutdown();
};

}  // namespace grim
