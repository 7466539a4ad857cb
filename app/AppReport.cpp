/*
 * Gathers the state of a finished run into one JSON object and writes it to a file. ToJson puts in
 * the frame count and seed, merges the keys the game manager writes, fills in the ones it left
 * out, then adds network, profile, tutorial, time scale and obstacle facts. Sources that may not
 * exist yet are tested first, and their keys mostly stay in the object with null or a neutral
 * value. It reads live engine and game objects, so it has to run before they are torn down.
 */
#include "app/AppReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/RegularFile.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/GameContext.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/gameplay/PlacedObstacleCounts.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/NetworkController.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/tutorial/OverrideInstruction.h"

namespace grim {

std::string AppReport::ToJson(int64_t iFrames, const GameManager* iGameManager) {
    // ordered_json keeps keys in the order they are added, so the assignments below also set the
    // layout of the file.
    nlohmann::ordered_json report;
    report["frames"] = iFrames;
    // The run's seed, so the same road can be replayed with --seed.
    if (Engine::Exists()) report["seed"] = Engine::Current().random().seed();
    // The game's own keys: its states, the shown screen and the popup.
    if (iGameManager) {
        JsonWriter game;
        game.BeginObject();
        iGameManager->WriteReport(game);
        game.EndObject();
        // The writer yields text, so it is parsed back to lift each key to the top level; a key
        // already set, such as frames, would be overwritten.
        nlohmann::ordered_json keys = nlohmann::ordered_json::parse(game.text());
        for (auto& [key, value] : keys.items()) report[key] = std::move(value);
    }
    // Before the game has them (no manager yet, no run state yet), its keys still stand.
    if (!report.contains("gameState")) report["gameState"] = GameManager::GameStateName(GameManager::GameState::None);
    if (!report.contains("stateEnteredFrame")) report["stateEnteredFrame"] = nlohmann::ordered_json::object();
    // contains is also true for a key holding null, so whatever the game wrote stays as it is and
    // only absent keys are added.
    for (const char* key : {"runSubstate", "session", "lastRun", "menuWindow", "avatarWindow", "buttons", "popup", "popupButtons", "resurrection"}) {
        if (!report.contains(key)) report[key] = nullptr;
    }
    // The network, profile and tutorial lookups below are made only when this is true; otherwise
    // their keys get false or null.
    const bool context = GameContext::Exists();
    report["isNetworkVerified"] = context && NetworkController::isNetworkVerified();
    if (context && NetworkController::networkTime().timeRecived()) {
        report["networkTime"] = NetworkController::networkTime().verifiedNetworkTime().ToUniversalTime().Format("yyyy-MM-ddTHH:mm:ss.fffffff'Z'");
    } else {
        report["networkTime"] = nullptr;
    }
    // The active profile as its record names its fields; null before one is loaded.
    const PlayerProfile* profile = context ? ProfileManager::profile() : nullptr;
    if (profile) {
        report["profile"] = {{"guid", profile->guid},
                             {"coins", profile->coins},
                             {"gems", profile->gems},
                             {"keys", profile->keys},
                             {"monsterCharges", profile->monsterCharges},
                             {"scoreRecord", profile->scoreRecord},
                             {"totalDistance", profile->totalDistance},
                             {"totalRunSessions", profile->totalRunSessions},
                             {"tutorialState", TutorialController::TutorialStateName(profile->tutorialState)}};
        // A name that is not set becomes null, since a default-constructed JSON value is null.
        const auto name = [](const std::optional<std::string>& iName) { return iName ? nlohmann::ordered_json(*iName) : nlohmann::ordered_json(); };
        report["profile"]["activeCharacterAvatar"] = name(profile->activeCharacterAvatar);
        report["profile"]["activeMonsterAvatar"] = name(profile->activeMonsterAvatar);
        // Starting from an explicit array makes an absent or empty list print as [] and not as
        // null.
        nlohmann::ordered_json visited = nlohmann::ordered_json::array();
        if (profile->analyticsFirstTimeMenu) {
            for (MainMenuState state : *profile->analyticsFirstTimeMenu) visited.push_back(MainMenuStateName(state));
        }
        report["profile"]["analyticsFirstTimeMenu"] = std::move(visited);
        // The options window's settings: the sound switches and the steering (true: swipes).
        if (profile->audioOptions) {
            report["profile"]["audioOptions"] = {{"musicEnabled", profile->audioOptions->musicEnabled()},
                                                 {"sfxEnabled", profile->audioOptions->sfxEnabled()}};
        } else {
            report["profile"]["audioOptions"] = nullptr;
        }
        report["profile"]["controlOption"] = profile->controlOption;
    } else {
        report["profile"] = nullptr;
    }
    // The tutorial's run side by its members' names, and the engine's global time scale.
    const TutorialController* tutorial = context ? CommonObjects::tutorialController() : nullptr;
    if (tutorial) {
        // An override counts only while the tutorial is enabled and has an active instruction; in
        // the other cases None is reported, and a missing instruction is not dereferenced.
        report["tutorial"] = {{"enabled", tutorial->enabled()},
                              {"timeFreeze", TutorialController::TimeFreezeTypeName(tutorial->timeFreeze())},
                              {"pathDesignerOverride", TutorialController::PathDesignerOverrideName(tutorial->enabled() && tutorial->activeOverrideInstruction()
                                                                                                        ? tutorial->activeOverrideInstruction()->pathDesignerOverride
                                                                                                        : TutorialController::PathDesignerOverride::None)},
                              {"instructionIndex", tutorial->instructionIndex()}};
    } else {
        report["tutorial"] = nullptr;
    }
    report["timeScale"] = Engine::Exists() ? Engine::Current().time().timeScale() : 1.0f;
    // An explicit object, so a run without placed obstacles reports {} and not null.
    nlohmann::ordered_json placed = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : PlacedObstacleCounts::Counts()) placed[kind] = count;
    report["placedObstacles"] = placed;
    // Profile texts are the player's files and may hold any bytes: invalid UTF-8 becomes U+FFFD
    // instead of an exception at exit.
    return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool AppReport::Write(const std::string& iPath, int64_t iFrames, const GameManager* iGameManager, std::string& outError) {
    // The whole text is built before the file is touched, so an exception in ToJson leaves the
    // file as it was.
    const std::string text = ToJson(iFrames, iGameManager);
    return RegularFile::Write(iPath, text.data(), text.size(), false, outError);
}

}  // namespace grim
