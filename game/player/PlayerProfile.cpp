#include "game/player/PlayerProfile.h"

namespace grim {

std::unique_ptr<PlayerProfile> PlayerProfile::Create() {
    // [placeholder] a new player gets no identifier, starting charges, free chest or timestamps yet
    auto profile = std::make_unique<PlayerProfile>();
    profile->tutorialState = TutorialController::TutorialState::Controls;
    profile->audioOptions = std::make_shared<AudioOptions>();
    return profile;
}

void PlayerProfile::ApplySessionStats(const SessionStats&) {
    // [placeholder] a finished run's coins, score record, distance and run count are not added yet
}

}  // namespace grim
