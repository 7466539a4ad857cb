#include "game/framework/RunSubstateResurrection.h"

namespace grim {

RunSubstateResurrection::RunSubstateResurrection(RunSuperState& iStateManager) : RunSubstate(iStateManager) {
    // [placeholder] the resurrection screen and its callbacks are not created yet
}

void RunSubstateResurrection::Initialize() { mState = State::Initialized; }

void RunSubstateResurrection::Update(float) {
    // [placeholder] the world behind the offer and the offer itself are not updated yet
    mState = State::Running;
}

void RunSubstateResurrection::ProcessInput(const Touch&, InterpretedAction, float) {
    // [placeholder] touches do not reach the resurrection screen yet
}

void RunSubstateResurrection::AwakeAfterSuspension() {
    // [placeholder] the offer is not started yet
    mState = State::Initialized;
}

void RunSubstateResurrection::Suspend() {
    // [placeholder] the resurrection screen is not hidden yet
    mState = State::Suspended;
}

}  // namespace grim
