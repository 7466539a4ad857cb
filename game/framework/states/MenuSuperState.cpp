/*
 * Runs the menu: it owns the menu windows and music and steps the runner, camera, chased character
 * and menu scene behind them. The window currently shown decides the time scale, the music, the
 * camera and whether the scene is visible, so these are brought in line after the window may have
 * changed. Parameters set before entry choose the first window: session statistics open the
 * end-of-game menu, otherwise the main one opens. Leaving goes through InitiateShutdown, which
 * gives the run its parameters and asks the manager for the switch.
 */
#include "game/framework/states/MenuSuperState.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/input/InputSystem.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RunSuperState.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/framework/TimeScaleController.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/player/services/AdController.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/menu/MenuWindow.h"
#include "game/world/MenuEnvironment.h"

namespace grim {

namespace {
// Counted in menu updates, not frames. Entering takes two in one frame, one from Initialize and
// one from the manager, so the splash goes on the third frame after the entry frame.
constexpr int SplashRemovalUpdate = 5;

// Real frame time for the windows, camera and menu scene, so they keep their pace when the time
// scale changes.
float UnscaledDeltaTime() { return Engine::Exists() ? Engine::Current().time().unscaledDeltaTime() : 0.0f; }
}  // namespace

MenuSuperState::MenuSuperState(GameManager& iGameManager) : BaseGameSuperState(iGameManager) {
    // Capturing this is sound because the windows belong to this state and go with it.
    mMainMenuGui = std::make_unique<MainMenuGui>([this] { InitiateShutdown(); });
    // No loop is made without a running engine (the state machine's own tests).
    if (Engine::Exists()) mMenuMusic = SoundSystem::CreateSoundLoop("MainMenuMusic", SoundLooperSource::Type::Music, Ref<SceneObject>());
    // The scene camera runs only behind the main window. It is looked up at each change, so it may
    // be absent when this subscription is made.
    mCameraSwitch = mMainMenuGui->StateChange.Add([](MainMenuGui::State iState) {
        if (SceneCamera* camera = CommonObjects::sceneCamera()) camera->SetEnabled(iState == MainMenuGui::State::Main);
    });
}

MenuSuperState::~MenuSuperState() {
    // The loop is null when no engine was running at construction.
    if (mMenuMusic) mMenuMusic->Destroy();
}

void MenuSuperState::Initialize() {
    SceneCamera* camera = CommonObjects::sceneCamera();
    RoadRunner* runner = CommonObjects::runnerController();
    CatchRunner* catchRunner = CommonObjects::catchRunner();
    // Each world object is checked because the state also runs without them.
    if (camera) camera->SetState(SceneCamera::State::Menu);
    if (runner) runner->SetBehaviourState(RoadRunner::BehaviourState::MenuIdle);
    if (catchRunner) catchRunner->SetStatus(CatchRunner::Status::MenuIdle);
    if (camera) camera->SwitchFog("Menu Enviroment", false);
    // The idle behaviour has to be set first, as this step of one whole second is taken in it.
    if (runner) runner->Update(1.0f);
    mMainMenuGui->SetEnable(true);
    // Statistics are present only after a run handed them over. They are used once and cleared, so
    // a later entry without new ones opens the main window.
    if (mSessionStats) {
        mMainMenuGui->DisplayEndGameMenu(mSessionStats);
        mSessionStats.reset();
        // Compared by enumerator order: the advertising controller hears of the session's end only
        // once the tutorial is past MonsterUpgrade.
        if (static_cast<int>(ProfileManager::tutorialState()) > static_cast<int>(TutorialController::TutorialState::MonsterUpgrade)) {
            if (AdController* ads = CommonObjects::adController()) ads->OnRunningSessionEnd();
        }
    } else {
        mMainMenuGui->SetState(MainMenuGui::State::Main);
    }
    // Set before the call below, which moves the state on to Running. The zero step affects only
    // the runner and the chased character; the rest read the engine's unscaled time.
    mState = State::Initialized;
    Update(0.0f);
}

void MenuSuperState::Update(float iDeltaTime) {
    const float unscaledDeltaTime = UnscaledDeltaTime();
    // Chosen from the window as it stands before the windows update, so a window opened later in
    // this call affects the time scale from the next one.
    TimeScaleController::SetTimeScale(mMainMenuGui->state() == MainMenuGui::State::Main ? TimeScaleController::TimeScaleType::ManualControl
                                                                                        : TimeScaleController::TimeScaleType::Running);
    if (mMenuMusic) mMenuMusic->SetEnabled(mMainMenuGui->state() != MainMenuGui::State::EndGameMenu);
    if (RoadRunner* runner = CommonObjects::runnerController()) runner->Update(iDeltaTime);
    if (SceneCamera* camera = CommonObjects::sceneCamera()) camera->Update(unscaledDeltaTime);
    if (CatchRunner* catchRunner = CommonObjects::catchRunner()) catchRunner->Update(iDeltaTime);
    if (MenuEnvironment* environment = CommonObjects::menuEnvironment()) environment->Update(unscaledDeltaTime);
    mState = State::Running;
    mMainMenuGui->Update(unscaledDeltaTime);
    // Must follow the window update, which can change which window is shown.
    UpdateEnvironmentState();
    // The hold ends on the exact count, and clearing the flag also lets the profile check below
    // run in this same update.
    if (mIntroSplashHeld && ++mIntroSplashFrameCount == SplashRemovalUpdate) {
        if (SceneObject* splash = mIntroSplashRoot.get()) splash->Destroy();
        mIntroSplashRoot = Ref<SceneObject>();
        mIntroSplashHeld = false;
        mMainMenuGui->SetSplashScreenActive(false);
    }
    // Profile conflicts wait until the splash is gone. With no window shown, an empty camera is
    // passed.
    if (!mIntroSplashHeld) {
        const MenuWindow* shown = mMainMenuGui->activeWindow();
        ProfileManager::UpdateResolveProfileConflict(shown ? shown->guiCamera() : Ref<Camera>(), [this] { OnProfileReload(); });
    }
}

void MenuSuperState::UpdateEnvironmentState() {
    MenuEnvironment* environment = CommonObjects::menuEnvironment();
    if (!environment) return;
    const MainMenuGui::State window = mMainMenuGui->state();
    // Both windows share the scene, so going from one to the other neither enables nor disables it
    // again.
    const bool showsScene = window == MainMenuGui::State::EndGameMenu || window == MainMenuGui::State::Main;
    // Comparing with the scene's own flag makes this act on changes only, though it is called on
    // each update and input. The first-time flag is true for the first enabling alone.
    if (showsScene && !environment->enabled()) {
        environment->Enable(mFirstTimeInitialization, window == MainMenuGui::State::Main);
        mFirstTimeInitialization = false;
    } else if (!showsScene && environment->enabled()) {
        environment->Disable(true);
    }
}

void MenuSuperState::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float) {
    mMainMenuGui->ProcessInput(iTouch, iInterpretedAction);
    // Input can change the window as well, so the scene is matched again without waiting for the
    // next update.
    UpdateEnvironmentState();
    const InputSystem* input = InputSystem::Current();
    // Releasing the space bar starts a run just as the windows' own callback does.
    if (input && input->snapshot().GetKeyUp(KeyCode::Space)) InitiateShutdown();
}

void MenuSuperState::InitiateShutdown() {
    RunSuperState::RunInitializationParameters parameters;
    // Any window other than the main one counts as a start from the end of a game.
    parameters.startType = mMainMenuGui->state() == MainMenuGui::State::Main
                               ? RunSuperState::RunInitializationParameters::StartType::MainMenu
                               : RunSuperState::RunInitializationParameters::StartType::EndGame;
    // Parameters go first, so they are in place whenever the manager acts on the request.
    mGameManager.SetGameStateParameters(GameManager::GameState::RunSession, parameters);
    mGameManager.SetNextGameState(GameManager::GameState::RunSession);
}

void MenuSuperState::Shutdown() {
    mMainMenuGui->SetEnable(false);
    if (mMenuMusic) mMenuMusic->SetEnabled(false);
    // Closing finishes in this one call, so the manager can enter the next state in the same
    // frame.
    mState = State::ShutDown;
}

void MenuSuperState::SetParameters(const std::any& iParameters) {
    // The cast matches the exact stored type and gives null otherwise, so parameters of an unknown
    // type are ignored. A null statistics pointer is accepted and leads to the main window.
    if (const auto* stats = std::any_cast<std::shared_ptr<SessionStats>>(&iParameters)) {
        mSessionStats = *stats;
    } else if (const auto* intro = std::any_cast<InitializationSuperState::IntroTransitionParameters>(&iParameters)) {
        mIntroSplashRoot = intro->splashScreenRoot;
        mIntroSplashHeld = true;
        // Counting starts afresh with each handover.
        mIntroSplashFrameCount = 0;
        mMainMenuGui->SetSplashScreenActive(true);
    }
}

void MenuSuperState::OnProfileReload() {
    // Switching off and on again reopens the windows over the new profile, then the main window is
    // forced.
    mMainMenuGui->SetEnable(false);
    mMainMenuGui->SetEnable(true);
    mMainMenuGui->SetState(MainMenuGui::State::Main);
    if (RoadRunner* runner = CommonObjects::runnerController()) {
        if (const PlayerProfile* profile = ProfileManager::profile()) {
            // A profile without an active avatar passes an empty name; without a profile the
            // runner keeps the avatars it has.
            runner->SetCharacterAvatar(profile->activeCharacterAvatar.value_or(""));
            runner->SetMonsterAvatar(profile->activeMonsterAvatar.value_or(""));
        }
    }
    ShopManager::OnProfileReload();
}

void MenuSuperState::WriteReport(JsonWriter& ioWriter, bool iCurrent) const {
    // The menu's keys appear in the report only while the menu is the current state.
    if (!iCurrent || !mMainMenuGui) return;
    ioWriter.Key("menuWindow").Value(MainMenuStateName(mMainMenuGui->state()));
    const MenuWindow* shown = mMainMenuGui->activeWindow();
    ioWriter.Key("buttons");
    // The key is already written, so it needs a value: null when no window is shown, otherwise the
    // window's button centres.
    if (!shown) {
        ioWriter.Null();
        return;
    }
    shown->WriteButtonCentres(ioWriter);
    shown->WriteReport(ioWriter);
}

}  // namespace grim
