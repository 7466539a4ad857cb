#include "game/framework/InitializationSuperState.h"

#include "game/framework/GameManager.h"

namespace grim {

void InitializationSuperState::Initialize() {
    // [placeholder] no splash is shown and the start-up stopwatch is not started yet
    mState = State::Initialized;
}

void InitializationSuperState::Update(float) {
    // [placeholder] the staged start-up (data, profile, economy, sound, world objects, cool-down frames) is missing: the menu is entered at once
    mState = State::Running;
    if (mGameManager.initialized()) return;
    mGameManager.Initialize();
    mGameManager.SetNextGameState(GameManager::GameState::Menu);
}

void InitializationSuperState::ProcessInput(const Touch&, InterpretedAction, float) {}

void InitializationSuperState::Shutdown() {
    // [placeholder] the splash is not handed to the menu and the start-up time is not reported yet
    mState = State::ShutDown;
}

}  // namespace grim
