/*
 * Sets up the network layer, the clocks and the state machine once, then gives each frame to one
 * consumer chosen by mState: the popup manager or the game manager. The popup manager flips mState
 * through the two callbacks it receives in OnCreate, and while it holds the turn the game state
 * gets neither updates nor input. OnFrame does the stepping and OnAfterUpdate passes on the input,
 * so input is handled against objects already moved in that frame.
 */
#include "game/framework/states/RootGameScript.h"

#include "engine/core/Engine.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/TimeManager.h"
#include "game/framework/TimeScaleController.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/ProfileManager.h"
#include "game/world/Database.h"
#include "game/player/services/NetworkController.h"

namespace grim {

RootGameScript::RootGameScript() = default;

RootGameScript::~RootGameScript() {
    if (mInputProcessor) mInputProcessor->Shutdown();
    // The popup manager outlives the root; it must not call back into a deleted one.
    if (GameContext::Exists()) PopupManager::Initialize({}, {});
}

void RootGameScript::OnCreate() {
    ApplicationUtils::SetTargetFrameRate(60);

    Stopwatch stopwatch;
    stopwatch.Start();
    // The network comes up before the clocks because the sources handed to TimeManager query
    // NetworkController.
    NetworkController::Initialize();
    TimeManager::Initialize(TimeSources());
    stopwatch.Stop();
    Log::Info("NetworkController took: " + stopwatch.Elapsed().ToHoursMinutesSeconds());

    // The first callback gives the frame to the popups and the second gives it back to the game.
    PopupManager::Initialize([this] { mState = State::PopupManager; }, [this] { mState = State::GameManager; });

    // OnFrame uses the game manager without a null check, so it has to exist before the first
    // frame.
    mGameManager = std::make_unique<GameManager>();
    mGameManager->SetNextGameState(GameManager::GameState::Initialization);

    mInputProcessor = InputProcessor::Create();
}

TimeManager::Sources RootGameScript::TimeSources() {
    TimeManager::Sources sources;
    sources.verifiedNetworkTime = []() -> std::optional<DateTime> {
        // Without a verified network and a received time there is no value at all, rather than a
        // default date that could pass for a real one.
        if (!NetworkController::isNetworkVerified() || !NetworkController::networkTime().timeRecived()) return std::nullopt;
        return NetworkController::networkTime().verifiedNetworkTime();
    };
    sources.profile = []() -> std::optional<TimeManager::ProfileFields> {
        PlayerProfile* profile = ProfileManager::profile();
        if (!profile) return std::nullopt;
        // These are pointers into the live profile, so writes through them change it. The profile
        // is looked up at each call, which lets a replaced one take effect.
        return TimeManager::ProfileFields{&profile->freeChestCharged, &profile->mFreeChestRechargeTimestamp,
                                          &profile->monsterRechargeEnabled};
    };
    return sources;
}

SoundSystem::Sources RootGameScript::SoundSources() {
    SoundSystem::Sources sources;
    sources.sounds = &Database::Sound();
    sources.audioOptions = []() -> std::shared_ptr<AudioOptions> {
        PlayerProfile* profile = ProfileManager::profile();
        return profile ? profile->audioOptions : nullptr;
    };
    sources.profileChanged = &ProfileManager::ProfileChanged();
    sources.timeScale = [] { return TimeScale(); };
    return sources;
}

void RootGameScript::OnFrame() {
    const Time& time = Engine::Current().time();
    const float deltaTime = time.deltaTime();
    const float unscaledDeltaTime = time.unscaledDeltaTime();

    InputDeviceBackButton::Update();
    // Guarded one by one, so a failing popup or state never stops the clocks below.
    if (mState == State::PopupManager) HookGuard::Run([&] { PopupManager::Update(unscaledDeltaTime * TimeScale()); });
    // A separate test rather than an else: a popup update that hands the turn back lets the game
    // state run in the same frame.
    if (mState == State::GameManager) HookGuard::Run([&] { mGameManager->Update(deltaTime * TimeScale()); });

    TimeScaleController::Update();
    NetworkController::Update();
    TimeManager::Update();
}

void RootGameScript::OnAfterUpdate() {
    if (!mInputProcessor) return;
    const float deltaTime = Engine::Current().time().deltaTime() * TimeScale();
    // Popups get the input without a state; otherwise it goes to the current game state, and is
    // dropped when there is none.
    if (mState == State::PopupManager) {
        mInputProcessor->UpdatePopup(deltaTime);
    } else if (BaseGameSuperState* state = mGameManager->gameState()) {
        mInputProcessor->Update(deltaTime, *state);
    }
}

}  // namespace grim
