#include "game/player/ChallengeController.h"

#include "engine/core/GameError.h"
#include "game/player/ProfileManager.h"

namespace grim {

std::vector<std::shared_ptr<Challenge>>& ChallengeController::activeChallenges() const {
    PlayerProfile* active = ProfileManager::profile();
    if (!active) throw GameError("ChallengeController: no active profile");
    return active->challenges;
}

void ChallengeController::CheckCompletionDurringSession(SessionStats&) {
    // [placeholder] challenges are not checked during a run yet
}

void ChallengeController::CheckCompletionOnSessionEnd(SessionStats&) {
    // [placeholder] challenges are not checked at the end of a run yet
}

void ChallengeController::ProcessCompletedChallenges() {
    // [placeholder] completed challenges earn no key and are not replaced yet
}

void ChallengeController::SaveChallengesProgression() {
    // [placeholder] the runs' progress is not carried into the challenges yet
}

}  // namespace grim
