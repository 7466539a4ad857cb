#include "game/framework/MenuSuperState.h"

namespace grim {

MenuSuperState::MenuSuperState(GameManager& iGameManager) : BaseGameSuperState(iGameManager) {
    // [placeholder] the window switcher and the menu music are not built yet
}

void MenuSuperState::Initialize() {
    // [placeholder] the world objects are not put into their menu poses and no window is shown yet
    mState = State::Initialized;
}

void MenuSuperState::Update(float) {
    // [placeholder] the menu scene, the windows, the splash and cloud-save conflicts are not run yet
    mState = State::Running;
}

void MenuSuperState::ProcessInput(const Touch&, InterpretedAction, float) {
    // [placeholder] touches do not reach the windows and the space key does not start a run yet
}

void MenuSuperState::Shutdown() {
    // [placeholder] the window switcher and the music are not switched off yet
    mState = State::ShutDown;
}

void MenuSuperState::SetParameters(const std::any&) {
    // [placeholder] a finished run's statistics and the start-up splash are not kept yet
}

void MenuSuperState::InitiateShutdown() {
    // [placeholder] no run is started from the menu yet
}

}  // namespace grim
