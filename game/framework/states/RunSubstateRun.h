// The running game: updates the world objects and the HUD each frame, eases the time back in after
// a start or a pause, and pauses the game after the application was suspended. Driven by
// RunSuperState.
#pragma once

#include <memory>
#include <optional>

#include "engine/assets/AnimationCurve.h"
#include "game/framework/states/RunSubstate.h"
#include "game/framework/states/RunSuperState.h"

namespace grim {

class NewRunGui;
class SoundLooperSource;

class RunSubstateRun : public RunSubstate {
public:
    static constexpr float TimeDilatationDuration = 1.0f;
    static constexpr const char* TimeDilationOutLocation = "Various/Menu Props/Animations/TimeDilationOut";
    // An unscaled frame this long means the application was suspended.
    static constexpr float SuspensionDelta = 3.0f;
    // The ramp's start after a pause or a resurrection.
    static constexpr float PauseRampStart = -0.5f;

    explicit RunSubstateRun(RunSuperState& iStateManager);
    ~RunSubstateRun() override;

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void AwakeAfterSuspension() override;
    void Suspend() override;

    // Kept until the next awakening consumes it.
    void SetInitializationParameters(const RunSuperState::RunInitializationParameters& iParameters) {
        mInitializationParameters = iParameters;
    }
    const std::optional<RunSuperState::RunInitializationParameters>& initializationParameters() const { return mInitializationParameters; }
    // Resets the HUD: false at the end of a run, true at a resurrection.
    void ResetGui(bool iResurrectionReset);
    // Sets the time scale from the ramp, or Running without it unless the tutorial holds the time.
    void UpdateTimeScale();

    NewRunGui& runGui() const { return *mRunGui; }

    const GuiScreen* screen() const override;
    const std::shared_ptr<SoundLooperSource>& runMusic() const { return mRunMusic; }
    bool timeDilatationActive() const { return mTimeDilatationActive; }
    float timeDilatationAnimationTime() const { return mTimeDilatationAnimationTime; }
    // The ramp's curve; a flat 1 when its asset failed to load.
    const AnimationCurve& timeDilationOut() const { return *mTimeDilationOut; }

private:
    void CheckGameWasSuspended(float iUnscaledDeltaTime);

    std::unique_ptr<NewRunGui> mRunGui;
    std::shared_ptr<SoundLooperSource> mRunMusic;
    std::optional<RunSuperState::RunInitializationParameters> mInitializationParameters;
    std::optional<AnimationCurve> mTimeDilationOut;
    bool mTimeDilatationActive = false;
    float mTimeDilatationAnimationTime = 0.0f;
    bool mIgnoreTimeDeltaSuspend = false;
};

}  // namespace grim
