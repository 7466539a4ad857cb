// The game state of one run: builds the run's settings and statistics, starts the world objects,
// hands control to its run substates (run, pause, resurrection), carries out resurrections and
// ends the session, handing the statistics to the menu. GameManager::Initialize creates it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "game/framework/BaseGameSuperState.h"
#include "game/player/CastleManager.h"

namespace grim {

class RunSubstate;
class RunSubstateRun;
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

    // The member's name ("Run", "Pause" ...); "" outside the enumeration.
    static const char* SubStateName(SubState iSubState);

    // Builds the three substates and initializes them.
    explicit RunSuperState(GameManager& iGameManager);
    ~RunSuperState() override;

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void Shutdown() override;
    // Takes the start type from the menu.
    void SetParameters(const std::any& iParameters) override;
    // "runSubstate" and "session" (null unless current), "lastRun", and the shown substate's
    // screen's keys.
    void WriteReport(JsonWriter& ioWriter, bool iCurrent) const override;

    // Ends the run and requests the menu (the pause's quit, the resurrection offer's return, a death
    // in the tutorial's upgrade step).
    void EndSession();
    // Called only by the resurrection substate.
    void ResurrectRunner(bool iRewardMonsterCharge, bool iRewardForVideo);
    // The substates and their callbacks request a substate through this.
    void SetNextSubstate(SubState iSubState) { mNextSubState = iSubState; }
    SubState currentSubState() const { return mCurrentSubState; }
    SubState nextSubState() const { return mNextSubState; }
    RunSubstate* substate(SubState iSubState) const;
    RunSubstateRun& runSubstate() const;

    // The economy's run rewards; each may double entries in place for the run's abilities, then
    // records them.
    void OnVezoCaptureRewarded(std::vector<CastleManager::PriceConstructor>& ioRewards);
    void OnMilestoneRewarded(std::vector<CastleManager::PriceConstructor>& ioRewards);
    void OnObstacleDestructionRewarded(std::vector<CastleManager::PriceConstructor>& ioRewards);
    void RecordRewards(std::vector<CastleManager::PriceConstructor>& ioRewards);
    void OnRunnerDied();
    // Applies the runner's debug switches stored by the debug windows.
    void LoadDebugOptions();

    // The statistics of the last run that ended; null before one did.
    const std::shared_ptr<SessionStats>& lastSessionStats() const { return mLastSessionStats; }

    const std::shared_ptr<SessionStats>& sessionStats() const { return mSessionStats; }
    void SetSessionStats(std::shared_ptr<SessionStats> iSessionStats) { mSessionStats = std::move(iSessionStats); }
    const std::shared_ptr<SessionConfig>& sessionConfig() const { return mSessionConfig; }
    void SetSessionConfig(std::shared_ptr<SessionConfig> iSessionConfig) { mSessionConfig = std::move(iSessionConfig); }

    // Raised each time run rewards are recorded, with the amounts already doubled by abilities.
    CallbackList<std::vector<CastleManager::PriceConstructor>&> RewardRecorded;

private:
    std::array<std::unique_ptr<RunSubstate>, static_cast<size_t>(SubState::GameStatesCount)> mGameStatesProcessors;
    SubState mCurrentSubState = SubState::None;
    SubState mNextSubState = SubState::None;
    std::optional<RunInitializationParameters> mInitializationParameters;
    std::shared_ptr<SessionStats> mSessionStats;
    std::shared_ptr<SessionConfig> mSessionConfig;
    std::shared_ptr<SessionStats> mLastSessionStats;
    // Set by the first EndSession of a session, so a second request in the same update (the
    // countdown's end and the back key) neither credits nor saves the run again.
    bool mSessionEnded = false;
    CallbackListSubscription mRunnerDied;
    CallbackListSubscription mObstacleDestroyed;
    CallbackListSubscription mVezoCaptureRewarded;
    CallbackListSubscription mMilestoneRewarded;
    CallbackListSubscription mObstacleDestructionRewarded;
};

}  // namespace grim
