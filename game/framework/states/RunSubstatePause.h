// The pause: the world frozen behind the pause screen, with continue, quit and (in debug builds) the
// debug runner controls. Driven by RunSuperState.
#pragma once

#include <memory>

#include "engine/core/OwnedSceneObject.h"
#include "game/framework/states/RunSubstate.h"

namespace grim {

class DebugGui_RunnerControls;
class PauseGui;

class RunSubstatePause : public RunSubstate {
public:
    explicit RunSubstatePause(RunSuperState& iStateManager);
    ~RunSubstatePause() override;

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void AwakeAfterSuspension() override;
    void Suspend() override;

    PauseGui& pauseGui() const { return *mPauseGui; }

    const GuiScreen* screen() const override;
    // Shows (on the object "Debug Runner control GUI") or hides the debug runner controls.
    void SetEnableDebugControlGui(bool iEnable);
    // Binds the debug controls to the runner's switches and the scene camera of the world's objects.
    static void BindDebugControls(DebugGui_RunnerControls& ioControls);
    bool enableDebugControlGui() const { return static_cast<bool>(mDebugControlGuiGO); }

private:
    // The pause screen's continue: the run resumes with the time ramp from -0.5 s.
    void Continue();

    std::unique_ptr<PauseGui> mPauseGui;
    OwnedSceneObject mDebugControlGuiGO;
};

}  // namespace grim
