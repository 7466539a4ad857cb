// The first game state: shows the splash and brings the game up one step per frame (data,
// profile, economy, sound, world objects), then builds the menu and run states and requests the
// menu, handing it the splash. GameManager creates it and runs it once.
#pragma once

#include "engine/core/Ref.h"
#include "game/framework/BaseGameSuperState.h"

namespace grim {

class SceneObject;

class InitializationSuperState : public BaseGameSuperState {
public:
    // Handed to the menu state, which removes the splash a few frames later.
    struct IntroTransitionParameters {
        // The splash camera's object, which carries the splash as its child.
        Ref<SceneObject> splashScreenRoot;
    };

    explicit InitializationSuperState(GameManager& iGameManager) : BaseGameSuperState(iGameManager) {}

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void Shutdown() override;
};

}  // namespace grim
