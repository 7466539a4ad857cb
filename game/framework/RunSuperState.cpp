#include "game/framework/RunSuperState.h"

namespace grim {

RunSuperState::RunSuperState(GameManager& iGameManager) : BaseGameSuperState(iGameManager) {
    // [placeholder] the run, pause and resurrection substates and their screens are not built yet
}

void RunSuperState::Initialize() {
    // [placeholder] no run settings or statistics are built and no world object is started yet
    mState = State::Initialized;
}

void RunSuperState::Update(float) {
    // [placeholder] no substate is driven yet
    mState = State::Running;
}

void RunSuperState::ProcessInput(const Touch&, InterpretedAction, float) {
    // [placeholder] input is not passed to a substate yet
}

void RunSuperState::Shutdown() {
    // [placeholder] the world objects are not cleaned and the substates not suspended yet
    mState = State::ShutDown;
}

void RunSuperState::SetParameters(const std::any&) {
    // [placeholder] the start type is not kept yet
}

void RunSuperState::EndSession() {
    // [placeholder] the run is not credited, saved or handed to the menu yet
}

void RunSuperState::ResurrectRunner(bool, bool) {
    // [placeholder] the road, runner, pick-ups and effects are not reset for a resurrection yet
}

}  // namespace grim
