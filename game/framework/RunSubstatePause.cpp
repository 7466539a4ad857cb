#include "game/framework/RunSubstatePause.h"

namespace grim {

void RunSubstatePause::Initialize() {
    // [placeholder] the pause screen is not created yet
    mState = State::Initialized;
}

void RunSubstatePause::Update(float) {
    // [placeholder] the pause screen is not updated yet
    mState = State::Running;
}

void RunSubstatePause::ProcessInput(const Touch&, InterpretedAction, float) {
    // [placeholder] touches do not reach the pause screen yet
}

void RunSubstatePause::AwakeAfterSuspension() {
    // [placeholder] time is not stopped and the pause screen is not shown yet
    mState = State::Initialized;
}

void RunSubstatePause::Suspend() {
    // [placeholder] the pause screen is not hidden yet
    mState = State::Suspended;
}

}  // namespace grim
