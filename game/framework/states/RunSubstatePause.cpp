/*
 * Builds the pause screen once, then shows it with time stopped on awakening and hides it on
 * suspension. Two ways lead back into the run: Continue leaves start parameters asking for the
 * time ramp, while the debug panel's resume leaves none. The debug panel takes the place of the
 * pause screen, and its object exists only while it is shown. Both ways merely request the next
 * substate from RunSuperState, which performs the switch.
 */
#include "game/framework/states/RunSubstatePause.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/debug/DebugGui_RunnerControls.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/framework/states/RunSuperState.h"
#include "game/framework/TimeScaleController.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/screens/run/PauseGui.h"

namespace grim {

RunSubstatePause::RunSubstatePause(RunSuperState& iStateManager) : RunSubstate(iStateManager) {}

RunSubstatePause::~RunSubstatePause() = default;

void RunSubstatePause::Initialize() {
    // The third callback swaps the pause screen for the debug panel. It reaches the screen through
    // mPauseGui, which is assigned only after the PauseGui constructor has returned, so it must
    // not be called during construction.
    mPauseGui = std::make_unique<PauseGui>(
        CommonObjects::runnerController(), mStateManager, [this] { Continue(); }, [this] { mStateManager.EndSession(); },
        [this] {
            mPauseGui->SetEnable(false);
            SetEnableDebugControlGui(true);
        });
    SetEnableDebugControlGui(false);
    mPauseGui->SetEnable(false);
    mState = State::Initialized;
}

void RunSubstatePause::Continue() {
    RunSuperState::RunInitializationParameters parameters;
    parameters.startType = RunSuperState::RunInitializationParameters::StartType::Pause;
    // The parameters must be in place before the run awakens, since its AwakeAfterSuspension reads
    // and clears them.
    mStateManager.runSubstate().SetInitializationParameters(parameters);
    mStateManager.SetNextSubstate(RunSuperState::SubState::Run);
}

void RunSubstatePause::SetEnableDebugControlGui(bool iEnable) {
    // The handle itself is the flag, so a repeated call neither builds a second panel nor resets
    // an empty handle.
    if (iEnable == enableDebugControlGui()) return;
    if (!iEnable) {
        mDebugControlGuiGO.Reset();
        return;
    }
    mDebugControlGuiGO = OwnedSceneObject(Engine::Current().scene().CreateObject("Debug Runner control GUI"));
    Ref<DebugGui_RunnerControls> controls = mDebugControlGuiGO->AddComponent<DebugGui_RunnerControls>();
    BindDebugControls(*controls);
    // No start type: the run resumes without the time ramp.
    controls->ResumeGame = [this] { mStateManager.SetNextSubstate(RunSuperState::SubState::Run); };
}

void RunSubstatePause::BindDebugControls(DebugGui_RunnerControls& ioControls) {
    // Clearing first keeps a second binding from doubling the switches; without a runner the list
    // simply stays empty.
    ioControls.mSwitches.clear();
    if (RoadRunner* runner = CommonObjects::runnerController()) {
        ioControls.mSwitches.push_back({"AutoTurn:", DebugGui_RunnerControls::AutoTurnKey, [runner] { return runner->debugAutoTurn(); },
                                        [runner](bool iValue) { runner->SetDebugAutoTurn(iValue); }});
        ioControls.mSwitches.push_back({"UnKillable:", DebugGui_RunnerControls::UnKillableKey,
                                        [runner] { return runner->debugUnkillable(); },
                                        [runner](bool iValue) { runner->SetDebugUnkillable(iValue); }});
        MonsterComponent* monster = &runner->monsterComponent();
        ioControls.mSwitches.push_back({"Free\nMonster Mode", DebugGui_RunnerControls::FreeMonsterModeKey,
                                        [monster] { return monster->debugFreeTransform(); },
                                        [monster](bool iValue) { monster->SetDebugFreeTransform(iValue); }});
    }
    // The camera is looked up at each use: the panel may outlive the world's objects.
    ioControls.CameraPresetName = []() -> const std::string* {
        SceneCamera* camera = CommonObjects::sceneCamera();
        // Null tells the panel that there is no camera, and so no preset name to show.
        return camera ? &camera->presetName() : nullptr;
    };
    ioControls.NextCameraPreset = [] {
        if (SceneCamera* camera = CommonObjects::sceneCamera()) camera->ApplyNextPreset();
    };
}

void RunSubstatePause::AwakeAfterSuspension() {
    TimeScaleController::SetTimeScale(TimeScaleController::TimeScaleType::Stopped);
    // The pause does not step the runner in Update, so this single call with a zero delta is the
    // only update it gets here, and no time passes for it.
    if (RoadRunner* runner = CommonObjects::runnerController()) runner->Update(0.0f);
    mPauseGui->SetActiveSessionStats(mStateManager.sessionStats());
    mPauseGui->SetEnable(true);
    mState = State::Initialized;
}

// Only the screen is stepped. The world stands still because none of its objects are updated here,
// in addition to the stopped time scale.
void RunSubstatePause::Update(float iDeltaTime) {
    mState = State::Running;
    mPauseGui->Update(iDeltaTime);
}

void RunSubstatePause::ProcessInput(const Touch& iTouch, InterpretedAction, float) { mPauseGui->ProcessInput(iTouch); }

// The pause can be left from the screen or from the debug panel, so both are closed. The time
// scale is not restored here; that is left to RunSubstateRun::UpdateTimeScale.
void RunSubstatePause::Suspend() {
    SetEnableDebugControlGui(false);
    mPauseGui->SetEnable(false);
    mState = State::Suspended;
}

const GuiScreen* RunSubstatePause::screen() const { return mPauseGui.get(); }

}  // namespace grim
