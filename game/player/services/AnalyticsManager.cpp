#include "game/player/services/AnalyticsManager.h"

namespace grim {

void AnalyticsManager::Initialize() {
    // [placeholder] the analytics settings asset is not looked up yet
}

// The recording hooks record nothing: no analytics service is reached.
void AnalyticsManager::RecordProgression(const std::string&) {}

void AnalyticsManager::RecordSessionStart() {}

void AnalyticsManager::RecordSessionEnd(const SessionStats&) {
    // [placeholder] the first-run, first-catch and first-mutation flags are not set yet
}

void AnalyticsManager::RecordInitializationTime(float) {}

}  // namespace grim
