// The running game: updates the world objects and the HUD each frame, eases the time back in after
// a start or a pause, and pauses the game after the application was suspended. Driven by
// RunSuperState.
#pragma once

#include <optional>

#include "game/framework/RunSubstate.h"
#include "game/framework/RunSuperState.h"

namespace grim {

class RunSubstateRun : public RunSubstate {
public:
    static constexpr float TimeDilatationDuration = 1.0f;

    explicit RunSubstateRun(RunSuperState& iStateManager) : RunSubstate(iStateManager) {}

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void AwakeAfterSuspension() override;
    void Suspend() override;

    // Kept until the next awakening consumes it.
    void SetInitializationParameters(const RunSuperState::RunInitializationParameters& iParameters) {
        mInitializationParameters = iParameters;
    }
    // Resets the HUD: false at the end of a run, true at a resurrection.
    void ResetGui(bool iResurrectionReset);

private:
    std::optional<RunSuperState::RunInitializationParameters> mInitializationParameters;
};

}  // namespace grim
