#include "game/player/services/AnalyticsManager.h"

#include <algorithm>

#include "game/player/ProfileManager.h"

namespace grim {

void AnalyticsManager::Initialize() {
    // [placeholder] the analytics settings asset is not looked up yet
}

// The recording hooks record nothing: no analytics service is reached.
void AnalyticsManager::RecordProgression(const std::string&) {}

void AnalyticsManager::RecordResource(FlowType, Resource, int, const std::string&, const std::string&) {}

void AnalyticsManager::RecordMenuState(MainMenuGui::State iState) {
    PlayerProfile* profile = ProfileManager::profile();
    if (!profile) return;
    auto& visited = profile->analyticsFirstTimeMenu;
    if (!visited) visited.emplace();
    if (std::find(visited->begin(), visited->end(), iState) == visited->end()) visited->push_back(iState);
}

void AnalyticsManager::RecordSessionStart() {}

void AnalyticsManager::RecordSessionEnd(const SessionStats&) {
    // [placeholder] the first-run, first-catch and first-mutation flags are not set yet
}

void AnalyticsManager::RecordInitializationTime(float) {}

}  // namespace grim
