#include "app/AppReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/RegularFile.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/PlacedObstacleCounts.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/NetworkController.h"

namespace grim {

namespace {
// A run's counters and scores under their field names; null without a run.
nlohmann::ordered_json SessionJson(const SessionStats* iStats) {
    if (!iStats) return nullptr;
    const SessionStats& stats = *iStats;
    return {{"coins", stats.coins},
            {"gems", stats.gems},
            {"distance", stats.distance},
            {"scoreBoostedCoins", stats.scoreBoostedCoins},
            {"scoreBoostedDistance", stats.scoreBoostedDistance},
            {"destroyedObstacles", stats.destroyedObstacles},
            {"destroyedCars", stats.destroyedCars},
            {"bounceOffCar", stats.bounceOffCar},
            {"mutations", stats.mutations},
            {"vezoCatch", stats.vezoCatch},
            {"milestoneBag", stats.milestoneBag},
            {"pickUps", stats.pickUps},
            {"pickUpSuperCoin", stats.pickUpSuperCoin},
            {"pickUpCoinEnchanter", stats.pickUpCoinEnchanter},
            {"pickUpCoinMagnet", stats.pickUpCoinMagnet},
            {"pickUpShield", stats.pickUpShield},
            {"pickUpScoreBoost", stats.pickUpScoreBoost},
            {"totalResources", stats.totalResources},
            {"resurrections", stats.resurrections},
            {"resurrectionsRV", stats.resurrectionsRV},
            {"isTutorialRun", stats.isTutorialRun},
            {"scoreMultilayer", stats.scoreMultilayer},
            {"distanceScore", stats.distanceScore()},
            {"coinScore", stats.coinScore()},
            {"resourcesScore", stats.resourcesScore()},
            {"totalScore", stats.totalScore()}};
}
}  // namespace

std::string AppReport::ToJson(int64_t iFrames, const GameManager* iGameManager) {
    nlohmann::ordered_json report;
    report["frames"] = iFrames;
    const GameManager::GameState current = iGameManager ? iGameManager->currentGameState() : GameManager::GameState::None;
    report["gameState"] = GameManager::GameStateName(current);
    nlohmann::ordered_json entered = nlohmann::ordered_json::object();
    if (iGameManager) {
        for (int state = 0; state < static_cast<int>(GameManager::GameState::GameStatesCount); ++state) {
            const auto gameState = static_cast<GameManager::GameState>(state);
            if (const int64_t frame = iGameManager->stateEnteredFrame(gameState); frame > 0) {
                entered[GameManager::GameStateName(gameState)] = frame;
            }
        }
    }
    report["stateEnteredFrame"] = entered;
    const bool context = GameContext::Exists();
    report["isNetworkVerified"] = context && NetworkController::isNetworkVerified();
    if (context && NetworkController::networkTime().timeRecived()) {
        report["networkTime"] = NetworkController::networkTime().verifiedNetworkTime().ToUniversalTime().Format("yyyy-MM-ddTHH:mm:ss.fffffff'Z'");
    } else {
        report["networkTime"] = nullptr;
    }
    const auto* run = iGameManager ? dynamic_cast<const RunSuperState*>(iGameManager->GameStatesProcessors(GameManager::GameState::RunSession))
                                   : nullptr;
    const bool inRun = run && current == GameManager::GameState::RunSession;
    if (inRun) {
        report["runSubstate"] = RunSuperState::SubStateName(run->currentSubState());
    } else {
        report["runSubstate"] = nullptr;
    }
    report["session"] = SessionJson(inRun ? run->sessionStats().get() : nullptr);
    report["lastRun"] = SessionJson(run ? run->lastSessionStats().get() : nullptr);
    // The active profile as its record names its fields; null before one is loaded.
    const PlayerProfile* profile = context ? ProfileManager::profile() : nullptr;
    if (profile) {
        report["profile"] = {{"guid", profile->guid},
                             {"coins", profile->coins},
                             {"gems", profile->gems},
                             {"keys", profile->keys},
                             {"scoreRecord", profile->scoreRecord},
                             {"totalDistance", profile->totalDistance},
                             {"totalRunSessions", profile->totalRunSessions},
                             {"tutorialState", TutorialController::TutorialStateName(profile->tutorialState)}};
    } else {
        report["profile"] = nullptr;
    }
    nlohmann::ordered_json placed = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : PlacedObstacleCounts::Counts()) placed[kind] = count;
    report["placedObstacles"] = placed;
    // Profile texts are the player's files and may hold any bytes: invalid UTF-8 becomes U+FFFD
    // instead of an exception at exit.
    return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool AppReport::Write(const std::string& iPath, int64_t iFrames, const GameManager* iGameManager, std::string& outError) {
    const std::string text = ToJson(iFrames, iGameManager);
    return RegularFile::Write(iPath, text.data(), text.size(), false, outError);
}

}  // namespace grim
