#include "game/framework/RunSubstateRun.h"

namespace grim {

void RunSubstateRun::Initialize() {
    // [placeholder] the HUD, the run music and the time ramp's curve are not created yet
    mState = State::Initialized;
}

void RunSubstateRun::Update(float) {
    // [placeholder] the world objects, the HUD and the time scale are not updated yet
    mState = State::Running;
}

void RunSubstateRun::ProcessInput(const Touch&, InterpretedAction, float) {
    // [placeholder] input does not reach the HUD, the runner or the tutorial yet
}

void RunSubstateRun::AwakeAfterSuspension() {
    // [placeholder] the HUD and music are not enabled and the start type is not acted on yet
    mInitializationParameters.reset();
    mState = State::Initialized;
}

void RunSubstateRun::Suspend() {
    // [placeholder] the HUD and the music are not switched off yet
    mState = State::Suspended;
}

void RunSubstateRun::ResetGui(bool) {
    // [placeholder] there is no HUD to reset yet
}

}  // namespace grim
