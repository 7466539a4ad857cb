// The pause: the world frozen behind the pause screen, with continue, quit and (in debug builds) the
// debug runner controls. Driven by RunSuperState.
#pragma once

#include "game/framework/RunSubstate.h"

namespace grim {

class RunSubstatePause : public RunSubstate {
public:
    explicit RunSubstatePause(RunSuperState& iStateManager) : RunSubstate(iStateManager) {}

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void AwakeAfterSuspension() override;
    void Suspend() override;
};

}  // namespace grim
