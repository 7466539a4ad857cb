// The game state of one run: builds the run's settings and statistics, starts the world objects,
// hands control to its run substates (run, pause, resurrection), carries out resurrections and
// ends the session, handing the statistics to the menu. GameManager::Initialize creates it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "game/framework/BaseGameSuperState.h"
#include "game/player/CastleManager.h"

namespace grim {

class SessionConfig;
class SessionStats;

class RunSuperState : public BaseGameSuperState {
public:
    enum class SubState { None = 0, Run = 1, Pause = 2, Resurrection = 3, GameStatesCount = 4 };
    static constexpr SubState InitialGameState = SubState::Run;

    struct RunInitializationParameters {
        // MainMenu starts with the time ramp and the HUD's run-start sequence; EndGame without the
        // ramp; Pause resumes after the pause or a resurrection with the ramp from -0.5 s.
        enum class StartType { MainMenu = 0, EndGame = 1, Pause = 2 };
        StartType startType = StartType::MainMenu;
    };

    explicit RunSuperState(GameManager& iGameManager);

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void Shutdown() override;
    // Takes the start type from the menu.
    void SetParameters(const std::any& iParameters) override;

    // Ends the run and requests the menu (the pause's quit, the resurrection offer's return, a death
    // in the tutorial's upgrade step).
    void EndSession();
    // Called only by the resurrection substate.
    void ResurrectRunner(bool iRewardMonsterCharge, bool iRewardForVideo);
    // The substates and their callbacks request a substate through this.
    void SetNextSubstate(SubState iSubState) { mNextSubState = iSubState; }

    const std::shared_ptr<SessionStats>& sessionStats() const { return mSessionStats; }
    void SetSessionStats(std::shared_ptr<SessionStats> iSessionStats) { mSessionStats = std::move(iSessionStats); }
    const std::shared_ptr<SessionConfig>& sessionConfig() const { return mSessionConfig; }
    void SetSessionConfig(std::shared_ptr<SessionConfig> iSessionConfig) { mSessionConfig = std::move(iSessionConfig); }

    // Raised each time run rewards are recorded, with the amounts already doubled by abilities.
    CallbackList<std::vector<CastleManager::PriceConstructor>&> RewardRecorded;

private:
    SubState mNextSubState = SubState::None;
    std::shared_ptr<SessionStats> mSessionStats;
    std::shared_ptr<SessionConfig> mSessionConfig;
};

}  // namespace grim
