/*
 * Holds one object per game state and moves between them on request. SetNextGameState only records
 * the wish; Update carries it out by shutting the current state down, waiting until it reports
 * ShutDown, then initializing and updating the next one. When nothing delays it, the whole switch
 * happens inside a single Update. Parameters for a state go straight to its object, so they have
 * to be set before the switch reaches it.
 */
#include "game/framework/states/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSuperState.h"

namespace grim {

namespace {
// None maps to slot 0, which stays empty, and GameStatesCount maps to 4, one past the last slot,
// hence the bound checks in the callers.
size_t Index(GameManager::GameState iState) { return static_cast<size_t>(iState); }
}  // namespace

GameManager::GameManager() {
    mGameStatesProcessors[Index(GameState::Initialization)] = std::make_unique<InitializationSuperState>(*this);
}

GameManager::~GameManager() = default;

// The start-up state calls this from its own update once the world objects exist. Until then the
// menu and run slots are null.
void GameManager::Initialize() {
    mGameStatesProcessors[Index(GameState::Menu)] = std::make_unique<MenuSuperState>(*this);
    mGameStatesProcessors[Index(GameState::RunSession)] = std::make_unique<RunSuperState>(*this);
    mInitialized = true;
}

BaseGameSuperState* GameManager::gameState() const { return GameStatesProcessors(mCurrentGameState); }

BaseGameSuperState* GameManager::GameStatesProcessors(GameState iState) const {
    const size_t index = Index(iState);
    return index < mGameStatesProcessors.size() ? mGameStatesProcessors[index].get() : nullptr;
}

// A processor offered for None or for an index out of range is dropped without a message. A valid
// one destroys the previous object in that slot.
void GameManager::SetGameStateProcessor(GameState iState, std::unique_ptr<BaseGameSuperState> iProcessor) {
    const size_t index = Index(iState);
    if (index < mGameStatesProcessors.size() && iState != GameState::None) mGameStatesProcessors[index] = std::move(iProcessor);
}

void GameManager::SetNextGameState(GameState iState) {
    // The error does not reject the request. Asking for Menu before Initialize logs, is stored all
    // the same, and waits in Update for the menu object.
    if (!mInitialized && static_cast<int>(iState) > static_cast<int>(GameState::Initialization)) {
        Log::Error("GameManager: Next state > Intro while final initialization hasn't been completed!");
    }
    mNextGameState = iState;
}

void GameManager::SetGameStateParameters(GameState iGameState, const std::any& iParameters) {
    // Parameters for a state that has no object yet are lost, not queued.
    if (BaseGameSuperState* state = GameStatesProcessors(iGameState)) state->SetParameters(iParameters);
}

bool GameManager::IsActive(const BaseGameSuperState* iState) {
    return iState && (iState->state() == BaseGameSuperState::State::Initialized ||
                      iState->state() == BaseGameSuperState::State::Running);
}

void GameManager::Update(float iDeltaTime) {
    // On the first call both fields are None, so the machine starts itself with the start-up
    // state.
    if (mNextGameState == GameState::None) mNextGameState = GameState::Initialization;
    BaseGameSuperState* current = GameStatesProcessors(mCurrentGameState);
    if (mNextGameState == mCurrentGameState) {
        if (!IsActive(current)) return;
        current->Update(iDeltaTime);
        // The update may have requested another state; if so, fall through and switch in this same
        // frame.
        if (mNextGameState == mCurrentGameState) return;
    }
    // A state that needs longer to close holds the switch here. Each later frame checks again, and
    // calls Shutdown again only while the state still counts as active.
    if (current) {
        if (IsActive(current)) current->Shutdown();
        if (current->state() != BaseGameSuperState::State::ShutDown) return;
    }
    // Copied because Initialize or the first update below can change the request.
    const GameState target = mNextGameState;
    BaseGameSuperState* next = GameStatesProcessors(target);
    // A state requested before its object exists stays requested until it does.
    if (!next) return;
    // Only a fresh or closed state is initialized, and it gets its first update in the frame it is
    // entered.
    if (next->state() == BaseGameSuperState::State::None || next->state() == BaseGameSuperState::State::ShutDown) {
        next->Initialize();
        if (IsActive(next)) next->Update(iDeltaTime);
    }
    // The state just entered becomes current even if its first update requested another; that
    // request is carried out from the next frame, so no state is ever current without Initialize.
    mCurrentGameState = target;
    // Re-entering a state overwrites its frame; without an engine the entry stays 0.
    if (Engine::Exists()) mStateEnteredFrame[Index(mCurrentGameState)] = Engine::Current().time().frameCount();
}

int64_t GameManager::stateEnteredFrame(GameState iState) const {
    const size_t index = Index(iState);
    return index < mStateEnteredFrame.size() ? mStateEnteredFrame[index] : 0;
}

void GameManager::WriteReport(JsonWriter& ioWriter) const {
    ioWriter.Key("gameState").Value(GameStateName(mCurrentGameState));
    ioWriter.Key("stateEnteredFrame");
    ioWriter.BeginObject();
    for (size_t index = 0; index < mStateEnteredFrame.size(); ++index) {
        // States with frame 0 are left out of the report.
        if (mStateEnteredFrame[index] > 0) ioWriter.Key(GameStateName(static_cast<GameState>(index))).Value(mStateEnteredFrame[index]);
    }
    ioWriter.EndObject();
    for (size_t index = 0; index < mGameStatesProcessors.size(); ++index) {
        if (const BaseGameSuperState* state = mGameStatesProcessors[index].get()) {
            // Each existing state is asked and told whether it is current; it decides itself what
            // to write.
            state->WriteReport(ioWriter, static_cast<GameState>(index) == mCurrentGameState);
        }
    }
    PopupManager::WriteReport(ioWriter);
}

const char* GameManager::GameStateName(GameState iState) {
    switch (iState) {
        case GameState::None: return "None";
        case GameState::Initialization: return "Initialization";
        case GameState::Menu: return "Menu";
        case GameState::RunSession: return "RunSession";
        case GameState::GameStatesCount: return "GameStatesCount";
    }
    // Reached only by a value outside the enumeration, since the switch names every enumerator.
    return "None";
}

}  // namespace grim
