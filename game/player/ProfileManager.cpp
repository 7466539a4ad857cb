/*
 * Holds the active profile and settles what happens when the cloud save offers another one.
 * Initialize loads or creates the profile, and ValidateProfile repairs it later, once the world
 * objects exist. Cloud text passes through ProcessCloudSaveFile to ProcessCloudProfile, which only
 * records an outcome and keeps the cloud copy; UpdateResolveProfileConflict, called from the menu,
 * acts on it, and ApplyConflictedProfile makes the swap. These steps share one State object, whose
 * conflict state also tells SaveActiveProfile whether an answer is pending.
 */
#include "game/player/ProfileManager.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/framework/states/CommonObjects.h"
#include "game/world/Database.h"
#include "game/framework/GameConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/ChallengeController.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterDatabase.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/player/services/PlatformGameService.h"

namespace grim {

namespace {

ProfileManager::State& Self() { return GameContext::State<ProfileManager::State>(); }

// Owning a character means having an entry in this list, so the ownership, lookup and upgrade
// functions all go through here. The first match wins and null entries are skipped. The pointer
// belongs to the profile's list and must not outlive the entry or the profile.
CharacterProgression* FindProgression(const std::string& iName) {
    PlayerProfile* active = ProfileManager::profile();
    if (!active || !active->characterProgressions) return nullptr;
    for (const std::shared_ptr<CharacterProgression>& progression : *active->characterProgressions) {
        if (progression && progression->AvatarName() == iName) return progression.get();
    }
    return nullptr;
}

// The time of day as the log shows it: "10:20:30", with seven fraction digits when there are any.
std::string TimeOfDay(const DateTime& iTime) {
    const bool whole = iTime.Ticks() % TimeSpan::TicksPerSecond == 0;
    return iTime.Format(whole ? "HH:mm:ss" : "HH:mm:ss.fffffff");
}

// The order of the tests matters: the optional is read only after it is known to hold a value, and
// an empty name never reaches the database.
bool NamesKnownCharacter(const std::optional<std::string>& iName) {
    return iName && !iName->empty() && Database::Characters().GetCharacterExist(*iName);
}

// A file of repeated entries would otherwise be written back whole, each with every field: a small
// file could grow past what a start reads. The first of each name counts, as every lookup finds it.
void KeepOneProgressionPerCharacter(PlayerProfile& ioProfile) {
    if (!ioProfile.characterProgressions) return;
    std::vector<std::shared_ptr<CharacterProgression>>& progressions = *ioProfile.characterProgressions;
    std::unordered_set<std::string> names;
    const size_t before = progressions.size();
    progressions.erase(std::remove_if(progressions.begin(), progressions.end(),
                                      [&names](const std::shared_ptr<CharacterProgression>& iProgression) {
                                          // The null test comes first, so a missing entry is never
                                          // dereferenced. insert reports false for a name already
                                          // in the set, which marks a repeat. The set is captured
                                          // by reference because the algorithm may copy the
                                          // predicate, and the copies must share it. For example,
                                          // [A, null, B, A] becomes [A, B] and two entries are
                                          // reported as dropped.
                                          return !iProgression || !names.insert(iProgression->AvatarName()).second;
                                      }),
                       progressions.end());
    if (progressions.size() != before) {
        Log::Warning("ProfileManager: " + std::to_string(before - progressions.size()) +
                     " empty or repeated character progressions were dropped; the first of each character is kept");
    }
}

}  // namespace

// A non-owning pointer. Accepting a cloud profile destroys the object behind it, so callers should
// fetch it again rather than store it.
PlayerProfile* ProfileManager::profile() { return Self().mActiveProfile.get(); }

TutorialController::TutorialState ProfileManager::tutorialState() {
    const PlayerProfile* active = profile();
    return active ? active->tutorialState : TutorialController::TutorialState::Controls;
}

void ProfileManager::SetTutorialState(TutorialController::TutorialState iTutorialState) {
    PlayerProfile* active = profile();
    // Setting the same state again returns here, so a repeated call does not record the step in
    // the analytics twice.
    if (!active || active->tutorialState == iTutorialState) return;
    active->tutorialState = iTutorialState;
    AnalyticsManager::RecordProgression(std::string("Tutorial ") + TutorialController::TutorialStateName(iTutorialState));
}

bool ProfileManager::hasProfileConflict() {
    const State& self = Self();
    // Both tests are needed: after the player declines, the state returns to None while the cloud
    // copy is still held.
    return self.mConflictedProfileState != ProfileConflictState::None && self.mConflictedProfile != nullptr;
}

int ProfileManager::scoreMultiplier() {
    const PlayerProfile* active = profile();
    int multiplier = 1;
    if (active && active->characterProgressions) {
        // The starting 1 stands in for a missing list only; once a list exists the sum begins at
        // 0. Two Player characters with multipliers 2 and 3 give 5, plus the configured initial
        // value, and characters of other types add nothing.
        multiplier = 0;
        for (const std::shared_ptr<CharacterProgression>& progression : *active->characterProgressions) {
            if (progression && progression->Type() == CharacterData::CharacterType::Player) {
                multiplier = Mathf::AddClamped(multiplier, progression->ScoreMultiplier());
            }
        }
    }
    return Mathf::AddClamped(multiplier, GameConfig::InitialScoreMultiplier);
}

CallbackList<>& ProfileManager::ProfileChanged() { return Self().ProfileChanged; }

void ProfileManager::Initialize(const Ref<Camera>& iPopupCamera) {
    State& self = Self();
    self.mCloudSubscription = PlatformGameService::CloudSaveFileStringLoaded().Add(&ProfileManager::ProcessCloudSaveFile);
    ProfileLoadRequest request = self.mProfilePersistenceController.LoadProfile();
    // Any load that yields no profile ends here, whether the file was missing or could not be
    // read. The challenges are added through the reference before the profile becomes active, so
    // profile() never shows a new record without them. Nothing is saved or validated in this
    // function.
    if (!request.profile) {
        std::unique_ptr<PlayerProfile> created = PlayerProfile::Create();
        ChallengeController::CreateTutorialChallenges(*created);
        self.mActiveProfile = std::move(created);
        AnalyticsManager::RecordProgression("FirstTimeMenuEnter");
        return;
    }
    if (request.isBackup && iPopupCamera) {
        PopupManager::Open<NotificationPopup>(iPopupCamera,
                                              "Local Save file was corrupted.\n\nWe were able to successfully restore\nyour profile with backup.",
                                              std::function<void()>());
    }
    self.mActiveProfile = std::move(request.profile);
}

void ProfileManager::ValidateProfile() {
    // Returning here repairs nothing, so the call has to be made again after the world objects
    // have been created.
    if (!CommonObjects::isObjectsInitialized()) return;
    PlayerProfile* active = profile();
    if (!active) return;
    if (ChallengeController* challenges = CommonObjects::challengeController()) challenges->ValidateChallenges();
    if (!active->audioOptions) {
        active->audioOptions = std::make_shared<AudioOptions>();
        // The loops made before the profile had options (the world's, at start-up) follow these.
        SoundSystem::OnProfileChanged();
    }

    if (RoadRunner* runner = CommonObjects::runnerController()) {
        // An absent, empty or unknown name falls back to the avatar the runner currently has.
        // Without a runner both names stay as they are.
        if (!NamesKnownCharacter(active->activeCharacterAvatar)) active->activeCharacterAvatar = runner->characterAvatar();
        if (!NamesKnownCharacter(active->activeMonsterAvatar)) active->activeMonsterAvatar = runner->monsterAvatar();
    }

    // Done before the grants below, so they are added to a list that has no null or repeated
    // entries.
    KeepOneProgressionPerCharacter(*active);

    for (const std::shared_ptr<CharacterData>& data : Database::Characters().characterDatas()) {
        const bool ownable = data->type == CharacterData::CharacterType::Player || data->type == CharacterData::CharacterType::Mutant;
        const bool given = data->priceType == CharacterData::CharacterPriceType::Free ||
                           data->priceType == CharacterData::CharacterPriceType::Included;
        // AddPurchasedCharacter does not check ownership, so this test is what keeps each
        // validation from adding the free characters again. It also grants characters that became
        // free or included after the profile was saved.
        if (ownable && given && !GetCharacterPurchased(data->characterName)) AddPurchasedCharacter(*data);
    }

    // A profile whose creation time was never set still holds DateTime::MinValue, which falls
    // below the limit and is replaced as well.
    if (active->mProfileCreatedTimestamp < PlayerProfile::EarliestCreationTimestamp) {
        Log::Info("Resetting Creation Timestamp " + active->mProfileCreatedTimestamp.ToRoundTripString());
        active->mProfileCreatedTimestamp = DateTime::UtcNow();
    }
}

bool ProfileManager::SaveActiveProfile() {
    State& self = Self();
    if (!self.mActiveProfile) {
        Log::Error("ProfileManager: Unexpected request to save active profile while no profile has been loaded.");
        return false;
    }
    // A pending cloud conflict keeps the cloud copy untouched until the player answers.
    return self.mProfilePersistenceController.SaveProfile(*self.mActiveProfile, self.mConflictedProfileState != ProfileConflictState::None);
}

void ProfileManager::SaveResources(const std::vector<CastleManager::PriceConstructor>& iResources) {
    // An empty list returns before the profile is looked at, so it does not throw even when no
    // profile is active.
    if (iResources.empty()) return;
    PlayerProfile* active = profile();
    if (!active) throw GameError("ProfileManager: no active profile");
    for (const CastleManager::PriceConstructor& entry : iResources) {
        // Entries are applied one by one, so a resource listed twice is credited twice: coins 10
        // and coins 5 add 15.
        int* counter = active->ResourceCounter(entry.resourceType);
        if (!counter) throw ArgumentOutOfRangeError("resourceType", std::to_string(static_cast<int>(entry.resourceType)));
        *counter = Mathf::AddClamped(*counter, entry.value);
    }
}

bool ProfileManager::GetCharacterPurchased(const std::string& iName) { return FindProgression(iName) != nullptr; }

void ProfileManager::AddPurchasedCharacter(const CharacterData& iCharacterData) {
    PlayerProfile* active = profile();
    if (!active) throw GameError("ProfileManager: no active profile");
    auto& progressions = active->characterProgressions;
    if (!progressions) progressions.emplace();
    // Lookups search from the front, so adding a character already owned would hide the older
    // entry and its upgrades. Callers check GetCharacterPurchased first.
    progressions->insert(progressions->begin(), std::make_shared<CharacterProgression>(iCharacterData));
}

ICharacterProgression* ProfileManager::GetCharacterProgression(const std::string& iName) { return FindProgression(iName); }

bool ProfileManager::UpgradeCharacter(const std::string& iName, CharacterWindowUI::BoostType iBoostType) {
    CharacterProgression* progression = FindProgression(iName);
    if (!progression) return false;
    progression->IncrementBoost(iBoostType);
    return true;
}

const char* ProfileManager::ProfileConflictStateName(ProfileConflictState iState) {
    switch (iState) {
        case ProfileConflictState::None: return "None";
        case ProfileConflictState::FresherProfileReadyToApply: return "FresherProfileReadyToApply";
        case ProfileConflictState::OlderMoreProgressProfileConflict: return "OlderMoreProgressProfileConflict";
        case ProfileConflictState::DifferentProfileConflict: return "DifferentProfileConflict";
    }
    return "Unknown";
}

// Runs as the game service's callback, registered in Initialize. It opens no popup and replaces no
// profile, because the outcome is left for UpdateResolveProfileConflict to act on.
void ProfileManager::ProcessCloudSaveFile(const std::optional<std::string>& iText) {
    if (!iText) return;
    ProfileLoadRequest request = Self().mProfilePersistenceController.ParseCloudFile(*iText);
    if (request.status == ProfileLoadRequest::Status::Failed) return;
    ProcessCloudProfile(std::move(request.profile));
}

void ProfileManager::ProcessCloudProfile(std::unique_ptr<PlayerProfile> iCloudProfile) {
    State& self = Self();
    const PlayerProfile* active = self.mActiveProfile.get();
    // Without an active profile there is nothing to compare with, so the cloud copy is dropped.
    if (!iCloudProfile || !active) return;
    // An empty guid never matches, not even another empty one, so a cloud copy without an identity
    // is treated as a different profile and the player is asked.
    const bool sameProfile = !iCloudProfile->guid.empty() && iCloudProfile->guid == active->guid;
    // The comparison is strict: a copy with the same modification time is not fresher, so reading
    // back what this device last saved raises no conflict.
    const bool fresher = iCloudProfile->mModificationTimestamp > active->mModificationTimestamp;
    Log::Info(std::string("Profiles guid match ") + (sameProfile ? "True" : "False"));
    Log::Info(std::string("Cloud profile is fresher ") + (fresher ? "True" : "False") + " " +
              TimeOfDay(iCloudProfile->mModificationTimestamp) + " vs " + TimeOfDay(active->mModificationTimestamp));
    if (!sameProfile) {
        self.mConflictedProfileState = ProfileConflictState::DifferentProfileConflict;
        self.mConflictedProfile = std::move(iCloudProfile);
    } else if (fresher) {
        // A fresher copy is applied without asking only if it has also run farther. With 4200
        // stored locally, a cloud total of 5000 is applied at once, while 4200 or 3000 leads to
        // the popups, since accepting it would bring no added distance or even lose some. Despite
        // its name, the second outcome is thus given to a copy with a later timestamp.
        self.mConflictedProfileState = iCloudProfile->totalDistance > active->totalDistance
                                           ? ProfileConflictState::FresherProfileReadyToApply
                                           : ProfileConflictState::OlderMoreProgressProfileConflict;
        self.mConflictedProfile = std::move(iCloudProfile);
    }
    Log::Info(std::string("Conflict State ") + ProfileConflictStateName(self.mConflictedProfileState));
}

void ProfileManager::UpdateResolveProfileConflict(const Ref<Camera>& iPopupCamera, const std::function<void()>& iOnProfileReload) {
    State& self = Self();
    // While the popups are open this function only watches them, so later calls do not open a
    // second pair.
    if (self.mConflictPopupsOpen) {
        // The popups went without the last confirmation (declined, or replaced by another): the
        // local profile stays.
        if (self.mConflictPopups.expired() || PopupManager::currentPopup() != self.mConflictPopup) {
            self.mConflictPopupsOpen = false;
            // Clearing the state ends the conflict: hasProfileConflict turns false and
            // SaveActiveProfile no longer reports a pending one.
            self.mConflictedProfileState = ProfileConflictState::None;
        }
        return;
    }
    // Nothing is recorded on most calls, so this is the usual way out.
    if (self.mConflictedProfileState == ProfileConflictState::None || !self.mConflictedProfile) return;
    switch (self.mConflictedProfileState) {
        case ProfileConflictState::FresherProfileReadyToApply:
            ApplyConflictedProfile(iOnProfileReload);
            Log::Info("Profile conflict resolution: Fresher profile override current.");
            return;
        case ProfileConflictState::OlderMoreProgressProfileConflict:
        case ProfileConflictState::DifferentProfileConflict: {
            const char* key = self.mConflictedProfileState == ProfileConflictState::OlderMoreProgressProfileConflict
                                  ? "Popup_CloudSaveOld"
                                  : "Popup_CloudSaveDifferent";
            // The integer's value is never read; only the lifetime of this token matters. The
            // popup actions hold it through their captures, while State keeps just a weak pointer.
            // Once this function has returned and the last action is destroyed, the weak pointer
            // expires and the watch above sees that the popups are gone.
            const std::shared_ptr<void> popups = std::make_shared<int>(0);
            self.mConflictPopups = popups;
            self.mConflictPopupsOpen = true;
            const std::string message = TextManager::GetText(key) + self.mConflictedProfile->GetProfileDescription();
            // The captures are copies because the action runs after this function has returned,
            // when its reference parameters may no longer be valid.
            self.mConflictPopup = &PopupManager::Open<ConfirmationPopup>(iPopupCamera, message, [iPopupCamera, iOnProfileReload, popups] {
                // The first confirmation opens the second popup and records it as the current one.
                // Without this update the watch would still compare against the first popup and
                // take the player's agreement for a refusal. Passing the token on keeps it alive
                // for the second step.
                Self().mConflictPopup = &PopupManager::Open<ConfirmationPopup>(
                    iPopupCamera, TextManager::GetText("Popup_CloudSaveConfirmation"), [iOnProfileReload, popups] {
                        // Only this second confirmation replaces the profile; leaving either popup
                        // without confirming is handled by the watch above. The flag is cleared
                        // here because the answer has now been given.
                        Self().mConflictPopupsOpen = false;
                        ApplyConflictedProfile(iOnProfileReload);
                    });
            });
            return;
        }
        case ProfileConflictState::None: return;
    }
    // Each listed case returns, so only a value outside the enumeration gets here; it is reset so
    // that later calls do not meet it again.
    self.mConflictedProfileState = ProfileConflictState::None;
}

void ProfileManager::ApplyConflictedProfile(const std::function<void()>& iOnProfileReload) {
    State& self = Self();
    // Cleared before the reload handler runs, so a save made from the handler no longer counts as
    // one with a pending conflict.
    self.mConflictedProfileState = ProfileConflictState::None;
    if (!self.mConflictedProfile) return;
    // The previous profile is destroyed here, and with it everything reached through raw pointers,
    // such as results of profile() or GetCharacterProgression. Its audio options survive for as
    // long as someone else shares them.
    self.mActiveProfile = std::move(self.mConflictedProfile);
    // Repaired as a loaded file is, so a copy lacking a record (its audio options) gets the defaults.
    ValidateProfile();
    // The handler comes first, so the ProfileChanged callbacks run after the reload it performs.
    // Without a handler the profile is still replaced and repaired, but the callbacks are not
    // raised.
    if (iOnProfileReload) {
        iOnProfileReload();
        self.ProfileChanged.Raise();
    }
}

}  // namespace grim
