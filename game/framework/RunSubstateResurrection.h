// The resurrection offer after a crash: the world runs on behind the offer's screen, which offers a
// resurrection for gems, for a rewarded video or for free. Driven by RunSuperState.
#pragma once

#include "game/framework/RunSubstate.h"

namespace grim {

class RunSubstateResurrection : public RunSubstate {
public:
    explicit RunSubstateResurrection(RunSuperState& iStateManager);

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void AwakeAfterSuspension() override;
    void Suspend() override;
};

}  // namespace grim
