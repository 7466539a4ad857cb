/*
 * Decides which progression events a finished run or a menu visit counts as, and keeps marks in
 * the active profile so that first-time events are not repeated. The Record methods with empty
 * bodies are the end points these decisions are passed to. Without an active profile the menu and
 * session-end methods return before doing anything.
 */
#include "game/player/services/AnalyticsManager.h"

#include <algorithm>

#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

// No analytics package is part of the game, so there is no settings object to load.
void AnalyticsManager::Initialize() {}

// The recording hooks record nothing: no analytics service is reached.
void AnalyticsManager::RecordProgression(const std::string&) {}

void AnalyticsManager::RecordResource(FlowType, Resource, int, const std::string&, const std::string&) {}

void AnalyticsManager::RecordResources(FlowType iFlowType, const std::vector<CastleManager::PriceConstructor>& iResources,
                                       const std::string& iGroup, const std::string& iIdentifier) {
    for (const auto& resource : iResources) RecordResource(iFlowType, resource.resourceType, resource.value, iGroup, iIdentifier);
}

void AnalyticsManager::RecordCastleProgression(const std::string&) {}

void AnalyticsManager::RecordMenuState(MainMenuState iState) {
    PlayerProfile* profile = ProfileManager::profile();
    if (!profile) return;
    auto& visited = profile->analyticsFirstTimeMenu;
    // The list is optional and stays absent until the first recorded visit, so it has to be
    // created before the search below.
    if (!visited) visited.emplace();
    if (std::find(visited->begin(), visited->end(), iState) == visited->end()) visited->push_back(iState);
}

void AnalyticsManager::RecordSessionStart() {}

void AnalyticsManager::RecordSessionEnd(const SessionStats& iSessionStats) {
    using Tutorial = TutorialController::TutorialState;
    PlayerProfile* profile = ProfileManager::profile();
    if (!profile) return;
    // Strictly past MonsterUpgrade, whereas the check further down lets CharacterPurchase itself
    // through.
    if (profile->tutorialState > Tutorial::MonsterUpgrade && !profile->firstSessionStarted) {
        profile->firstSessionStarted = true;
        RecordProgression("FirstRunSessionStarted");
    }
    // No profile flag guards these two, so each tutorial run with a catch or a mutation records
    // them again.
    if (iSessionStats.isTutorialRun) {
        if (iSessionStats.vezoCatch > 0) RecordProgression("VezoCapturedInTutorial");
        if (iSessionStats.mutations > 0) RecordProgression("MutationInTutorial");
    }
    // Firsts made before this stage are not marked, so a catch in an earlier run leaves
    // firstVezoCatch free for a later one.
    if (profile->tutorialState < Tutorial::CharacterPurchase) return;
    if (!profile->firstVezoCatch && iSessionStats.vezoCatch > 0) {
        profile->firstVezoCatch = true;
        RecordProgression("FirstVezoCaptured");
    }
    if (!profile->firstMutation && iSessionStats.mutations > 0) {
        profile->firstMutation = true;
        RecordProgression("FirstMutation");
    }
}

void AnalyticsManager::RecordInitializationTime(float) {}

}  // namespace grim
