// The one saved record of the player: resources, challenges, the active character and monster,
// records, options and the tutorial's progress. ProfileManager owns the active one; every subsystem
// reads and writes its public fields. The fields stand in the order of the saved file; an absent
// value (an empty optional or a null pointer) is left out of it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/framework/AudioOptions.h"
#include "game/player/CharacterProgression.h"
#include "game/player/EventData.h"
#include "game/player/Resource.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

class Challenge;
class SessionStats;

class PlayerProfile {
public:
    // The creation time earlier than which a profile's creation time is reset at validation.
    static const DateTime EarliestCreationTimestamp;

    // A new player's profile (its tutorial challenges are added by ProfileManager).
    static std::unique_ptr<PlayerProfile> Create();

    // Adds a finished run's coins, record, distance, run count and event contribution; does not save.
    void ApplySessionStats(const SessionStats& iSessionStats);
    void UpdateModificationTimestamp();
    // The counter a resource names (coins, gems, keys, resourcesMagnet ...); null outside the
    // enumeration.
    int* ResourceCounter(Resource iResource);
    // The text offered with a cloud profile: its save date and its score record.
    std::string GetProfileDescription() const;

    // The timestamps as the file holds them ("yyyy-MM-ddTHH:mm:ss.fffffffzzz"). Text that does not
    // parse gives now (UTC), and for the rate-me request now minus 2 days.
    std::string ModificationTimestampForXml() const;
    void SetModificationTimestampForXml(const std::string& iText);
    std::string FreeChestRechargeTimestampForXml() const;
    void SetFreeChestRechargeTimestampForXml(const std::string& iText);
    std::string RateMeRequestTimestampForXml() const;
    void SetRateMeRequestTimestampForXml(const std::string& iText);
    std::string ProfileCreatedTimestampForXml() const;
    void SetProfileCreatedTimestampForXml(const std::string& iText);

    std::string guid;
    int coins = 0;
    int gems = 0;
    int resourcesMagnet = 0;
    int resourcesPotionEnchanter = 0;
    int resourcesShield = 0;
    int resourcesScoreBoost = 0;
    int resourcesEye = 0;
    int resourcesBrain = 0;
    // Always three entries once validated; an entry may be null until then.
    std::optional<std::vector<std::shared_ptr<Challenge>>> challenges;
    int keys = 0;
    std::shared_ptr<EventData> prodEventData;
    int accumulatedEventContribution = 0;
    // Carried unchanged; nothing reads or writes them.
    bool eventShareToken = false;
    int eventPlayerContribution = 0;
    bool eventNewNotified = false;
    // Newest first; an entry may be null in a damaged file.
    std::optional<std::vector<std::shared_ptr<CharacterProgression>>> characterProgressions;
    std::optional<std::string> activeCharacterAvatar;
    std::optional<std::string> activeMonsterAvatar;
    int monsterCharges = 0;
    bool monsterRechargeEnabled = false;
    bool freeChestCharged = false;
    bool userRated = false;
    bool userLikedSocialPage = false;
    int scoreRecord = 0;
    // The sum of the whole-number distances of all runs.
    int totalDistance = 0;
    float totalPlayTimeMinutes = 0.0f;
    int totalRunSessions = 0;
    bool firstSessionStarted = false;
    bool firstMutation = false;
    bool firstVezoCatch = false;
    // False steers by tilt, true by swipes.
    bool controlOption = false;
    TutorialController::TutorialState tutorialState = TutorialController::TutorialState::Controls;
    // The menu windows visited at least once, in the order of the first visit.
    std::optional<std::vector<MainMenuState>> analyticsFirstTimeMenu;
    // Shared, because sound loops follow the options and must unsubscribe from old ones when a
    // cloud profile replaces this one.
    std::shared_ptr<AudioOptions> audioOptions;

    // Saved only through their text forms above.
    DateTime mModificationTimestamp = DateTime::MinValue;
    // When the free (wood) chest was last taken; its recharge runs from here.
    DateTime mFreeChestRechargeTimestamp = DateTime::MinValue;
    DateTime mRateMeRequestTimestamp = DateTime::MinValue;
    DateTime mProfileCreatedTimestamp = DateTime::MinValue;
};

}  // namespace grim
