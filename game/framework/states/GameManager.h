// The game-state machine: one state object per game state (start-up, menu, run) and the two-phase
// switch between them, stepped by the root script each frame in game mode.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "game/framework/BaseGameSuperState.h"

namespace grim {

class JsonWriter;

class GameManager {
public:
    enum class GameState { None = 0, Initialization = 1, Menu = 2, RunSession = 3, GameStatesCount = 4 };
    static constexpr GameState InitialGameState = GameState::Initialization;

    // Creates the start-up state; the menu and run states come with Initialize.
    GameManager();
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Builds the menu and run states (and through them every window and screen).
    void Initialize();
    bool initialized() const { return mInitialized; }

    BaseGameSuperState* gameState() const;
    GameState currentGameState() const { return mCurrentGameState; }
    GameState nextGameState() const { return mNextGameState; }
    void SetNextGameState(GameState iState);
    void Update(float iDeltaTime);
    void SetGameStateParameters(GameState iGameState, const std::any& iParameters);

    BaseGameSuperState* GameStatesProcessors(GameState iState) const;
    // Puts a state object in its slot (Initialize does this; tests put their own).
    void SetGameStateProcessor(GameState iState, std::unique_ptr<BaseGameSuperState> iProcessor);

    static const char* GameStateName(GameState iState);
    // The engine frame on which the state last became current; 0 if it never did.
    int64_t stateEnteredFrame(GameState iState) const;
    // The game's keys of the app's report, written into the open report object: "gameState",
    // "stateEnteredFrame", every state's own keys, and the popup manager's "popup" and
    // "popupButtons".
    void WriteReport(JsonWriter& ioWriter) const;

private:
    static bool IsActive(const BaseGameSuperState* iState);

    std::array<std::unique_ptr<BaseGameSuperState>, static_cast<size_t>(GameState::GameStatesCount)> mGameStatesProcessors;
    GameState mCurrentGameState = GameState::None;
    GameState mNextGameState = GameState::None;
    bool mInitialized = false;
    std::array<int64_t, static_cast<size_t>(GameState::GameStatesCount)> mStateEnteredFrame{};
};

}  // namespace grim
