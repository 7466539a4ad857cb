// The one saved record of the player: resources, challenges, the active character and monster,
// records, options and the tutorial's progress. ProfileManager owns the active one; every subsystem
// reads and writes its public fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/framework/AudioOptions.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

class Challenge;
class SessionStats;

class PlayerProfile {
public:
    // A new player's profile.
    static std::unique_ptr<PlayerProfile> Create();

    // Adds a finished run's coins, record, distance and run count; does not save.
    void ApplySessionStats(const SessionStats& iSessionStats);

    std::vector<std::shared_ptr<Challenge>> challenges;
    std::string activeCharacterAvatar;
    std::string activeMonsterAvatar;
    int scoreRecord = 0;
    bool monsterRechargeEnabled = false;
    bool freeChestCharged = false;
    // When the free (wood) chest was last taken; its recharge runs from here.
    DateTime mFreeChestRechargeTimestamp = DateTime::MinValue;
    TutorialController::TutorialState tutorialState = TutorialController::TutorialState::Controls;
    // Shared, because sound loops follow the options and must unsubscribe from old ones when a
    // cloud profile replaces this one.
    std::shared_ptr<AudioOptions> audioOptions;
};

}  // namespace grim
