/*
 * Steps the world's objects in a fixed order and decides how fast time runs: a ramp read from a
 * curve comes first, then normal speed, unless the tutorial holds time. Start parameters are
 * consumed once on awakening and choose the ramp and the opening animations. A frame that took too
 * long in real time is treated as a suspension of the game and leads to the pause. Suspending
 * hides the screen and the music but leaves the ramp where it was.
 */
#include "game/framework/states/RunSubstateRun.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TimeScaleController.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/player/ChallengeController.h"
#include "game/screens/run/NewRunGui.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/RoadBuilder.h"

namespace grim {

namespace {
// Unscaled time drives the ramp, because scaled time would slow the ramp down by its own effect.
// Without an engine it is zero and the ramp stands still.
float UnscaledDeltaTime() { return Engine::Exists() ? Engine::Current().time().unscaledDeltaTime() : 0.0f; }

bool TutorialHoldsTime() {
    const TutorialController* tutorial = CommonObjects::tutorialController();
    return tutorial && tutorial->isTimeOverrideEnabled();
}
}  // namespace

RunSubstateRun::RunSubstateRun(RunSuperState& iStateManager) : RunSubstate(iStateManager) {}

RunSubstateRun::~RunSubstateRun() {
    if (mRunMusic) mRunMusic->Destroy();
}

void RunSubstateRun::Initialize() {
    // The curve is kept once loaded, so a repeated Initialize does not load it again.
    if (!mTimeDilationOut) {
        // Without an asset database (the state machine's own tests) the fallback below stands.
        if (AssetDatabase::Exists()) mTimeDilationOut = CurveConfig::LoadCurveConfig(TimeDilationOutLocation);
        // The error is logged by the loader; the run then keeps its full speed.
        if (!mTimeDilationOut) mTimeDilationOut = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    }
    mRunGui = std::make_unique<NewRunGui>(CommonObjects::runnerController(), mStateManager,
                                          [this] { mStateManager.SetNextSubstate(RunSuperState::SubState::Pause); });
    mRunGui->SetEnable(false);
    mRunGui->Update(0.0f);
    // Without an engine there is no music loop, which is why each use of it checks for null.
    if (Engine::Exists()) mRunMusic = SoundSystem::CreateSoundLoop("Music", SoundLooperSource::Type::Music, Ref<SceneObject>());
    if (mRunMusic) mRunMusic->SetVolume(0.3f);
    mState = State::Initialized;
}

void RunSubstateRun::AwakeAfterSuspension() {
    mRunGui->SetEnable(true);
    if (mRunMusic) mRunMusic->SetEnabled(true);
    // Without parameters the ramp keeps its state: one interrupted by a suspension goes on from
    // the same point.
    if (mInitializationParameters) {
        switch (mInitializationParameters->startType) {
            case RunSuperState::RunInitializationParameters::StartType::MainMenu:
                mTimeDilatationAnimationTime = 0.0f;
                mTimeDilatationActive = true;
                mRunGui->OnRunStart();
                mRunGui->RunStartPanelAnimation();
                mRunGui->PrepareChallengeNotifications();
                break;
            case RunSuperState::RunInitializationParameters::StartType::EndGame:
                // Ends a ramp that may still be active from earlier, so this start runs at normal
                // speed.
                mTimeDilatationActive = false;
                mRunGui->RunStartPanelAnimation();
                mRunGui->PrepareChallengeNotifications();
                break;
            case RunSuperState::RunInitializationParameters::StartType::Pause:
                // UpdateTimeScale prefers an active ramp to the tutorial's hold, so starting one
                // here would release time that the tutorial wants held.
                if (!TutorialHoldsTime()) {
                    mTimeDilatationAnimationTime = PauseRampStart;
                    mTimeDilatationActive = true;
                }
                break;
        }
        // Cleared so that a later awakening without new parameters does not repeat this start.
        mInitializationParameters.reset();
    }
    UpdateTimeScale();
    // The first frame after awakening may carry a long delta from before the switch; without this
    // flag it could send the run straight back to the pause.
    mIgnoreTimeDeltaSuspend = true;
    mState = State::Initialized;
}

// The camera follows the runner, the chaser and the road in the order, so it can work from their
// positions of this frame. Challenges are checked after the world has moved, against up-to-date
// statistics, and skipped if there are none.
void RunSubstateRun::Update(float iDeltaTime) {
    mState = State::Running;
    if (RoadRunner* runner = CommonObjects::runnerController()) runner->Update(iDeltaTime);
    if (CatchRunner* catchRunner = CommonObjects::catchRunner()) catchRunner->Update(iDeltaTime);
    if (RoadBuilder* road = CommonObjects::pathController()) road->UpdatePath(iDeltaTime);
    if (PickUpManager* pickups = CommonObjects::pickupManager()) pickups->Update(iDeltaTime);
    if (SceneCamera* camera = CommonObjects::sceneCamera()) camera->Update(iDeltaTime);
    if (TutorialController* tutorial = CommonObjects::tutorialController()) tutorial->Update(iDeltaTime);
    if (FxManager* effects = CommonObjects::fxManager()) effects->Update(iDeltaTime);
    if (ChallengeController* challenges = CommonObjects::challengeController()) {
        if (const auto& stats = mStateManager.sessionStats()) challenges->CheckCompletionDurringSession(*stats);
    }
    mRunGui->Update(iDeltaTime);
    UpdateTimeScale();
    if (mIgnoreTimeDeltaSuspend) {
        mIgnoreTimeDeltaSuspend = false;
    } else {
        CheckGameWasSuspended(UnscaledDeltaTime());
    }
}

void RunSubstateRun::CheckGameWasSuspended(float iUnscaledDeltaTime) {
    // The limit itself already counts as a suspension. Measuring unscaled time keeps slow motion
    // from hiding a real gap.
    if (iUnscaledDeltaTime >= SuspensionDelta) mStateManager.SetNextSubstate(RunSuperState::SubState::Pause);
}

void RunSubstateRun::UpdateTimeScale() {
    // The ramp time advances before the curve is read. Resuming from the pause at -0.5 s with
    // frames of 0.02 s, awakening reads the curve at -0.48 and the first Update at -0.46. The step
    // that reaches the duration still applies its curve value; normal speed follows on the next
    // call.
    if (mTimeDilatationActive) {
        mTimeDilatationAnimationTime += UnscaledDeltaTime();
        TimeScaleController::SetTimeScale(TimeScaleController::TimeScaleType::ManualControl);
        TimeScaleController::SetManualControlTimeScale(mTimeDilationOut->Evaluate(mTimeDilatationAnimationTime));
        if (mTimeDilatationAnimationTime >= TimeDilatationDuration) mTimeDilatationActive = false;
    } else if (!TutorialHoldsTime()) {
        TimeScaleController::SetTimeScale(TimeScaleController::TimeScaleType::Running);
    }
}

void RunSubstateRun::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) {
    mRunGui->ProcessInput(iTouch);
    if (RoadRunner* runner = CommonObjects::runnerController()) {
        runner->ProcessTouchInput(iTouch);
        runner->ProcessMovementActionInput(iInterpretedAction);
        // A knocked-out runner ignores the gyro, while touches and movement actions are still
        // passed to it.
        if (!runner->knockedOut()) runner->ProcessSideStepMovementInput(iGyro);
    }
    // The tutorial receives the action even when there is no runner.
    if (TutorialController* tutorial = CommonObjects::tutorialController()) tutorial->ProcessMovementActionInput(iInterpretedAction);
}

void RunSubstateRun::Suspend() {
    mRunGui->SetEnable(false);
    if (mRunMusic) mRunMusic->SetEnabled(false);
    mState = State::Suspended;
}

void RunSubstateRun::ResetGui(bool iResurrectionReset) { mRunGui->Reset(iResurrectionReset); }

const GuiScreen* RunSubstateRun::screen() const { return mRunGui.get(); }

}  // namespace grim
