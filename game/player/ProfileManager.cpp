#include "game/player/ProfileManager.h"

#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/framework/CommonObjects.h"
#include "game/framework/Database.h"
#include "game/framework/GameConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/ChallengeController.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterDatabase.h"
#include "game/player/services/AnalyticsManager.h"

namespace grim {

namespace {

ProfileManager::State& Self() { return GameContext::State<ProfileManager::State>(); }

CharacterProgression* FindProgression(const std::string& iName) {
    PlayerProfile* active = ProfileManager::profile();
    if (!active || !active->characterProgressions) return nullptr;
    for (const std::shared_ptr<CharacterProgression>& progression : *active->characterProgressions) {
        if (progression && progression->AvatarName() == iName) return progression.get();
    }
    return nullptr;
}

bool NamesKnownCharacter(const std::optional<std::string>& iName) {
    return iName && !iName->empty() && Database::Characters().GetCharacterExist(*iName);
}

}  // namespace

PlayerProfile* ProfileManager::profile() { return Self().mActiveProfile.get(); }

TutorialController::TutorialState ProfileManager::tutorialState() {
    const PlayerProfile* active = profile();
    return active ? active->tutorialState : TutorialController::TutorialState::Controls;
}

void ProfileManager::SetTutorialState(TutorialController::TutorialState iTutorialState) {
    PlayerProfile* active = profile();
    if (!active || active->tutorialState == iTutorialState) return;
    active->tutorialState = iTutorialState;
    AnalyticsManager::RecordProgression(std::string("Tutorial ") + TutorialController::TutorialStateName(iTutorialState));
}

bool ProfileManager::hasProfileConflict() {
    const State& self = Self();
    return self.mConflictedProfileState != ProfileConflictState::None && self.mConflictedProfile != nullptr;
}

int ProfileManager::scoreMultiplier() {
    const PlayerProfile* active = profile();
    int multiplier = 1;
    if (active && active->characterProgressions) {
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
    // [placeholder] the cloud save's text is not subscribed to yet: the game service has no cloud slot
    ProfileLoadRequest request = self.mProfilePersistenceController.LoadProfile();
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
    if (!CommonObjects::isObjectsInitialized()) return;
    PlayerProfile* active = profile();
    if (!active) return;
    if (ChallengeController* challenges = CommonObjects::challengeController()) challenges->ValidateChallenges();
    if (!active->audioOptions) active->audioOptions = std::make_shared<AudioOptions>();

    if (RoadRunner* runner = CommonObjects::runnerController()) {
        if (!NamesKnownCharacter(active->activeCharacterAvatar)) active->activeCharacterAvatar = runner->characterAvatar();
        if (!NamesKnownCharacter(active->activeMonsterAvatar)) active->activeMonsterAvatar = runner->monsterAvatar();
    }

    for (const std::shared_ptr<CharacterData>& data : Database::Characters().characterDatas()) {
        const bool ownable = data->type == CharacterData::CharacterType::Player || data->type == CharacterData::CharacterType::Mutant;
        const bool given = data->priceType == CharacterData::CharacterPriceType::Free ||
                           data->priceType == CharacterData::CharacterPriceType::Included;
        if (ownable && given && !GetCharacterPurchased(data->characterName)) AddPurchasedCharacter(*data);
    }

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
    if (iResources.empty()) return;
    PlayerProfile* active = profile();
    if (!active) throw GameError("ProfileManager: no active profile");
    for (const CastleManager::PriceConstructor& entry : iResources) {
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
    progressions->insert(progressions->begin(), std::make_shared<CharacterProgression>(iCharacterData));
}

ICharacterProgression* ProfileManager::GetCharacterProgression(const std::string& iName) { return FindProgression(iName); }

bool ProfileManager::UpgradeCharacter(const std::string& iName, CharacterWindowUI::BoostType iBoostType) {
    CharacterProgression* progression = FindProgression(iName);
    if (!progression) return false;
    progression->IncrementBoost(iBoostType);
    return true;
}

void ProfileManager::UpdateResolveProfileConflict(const Ref<Camera>&, const std::function<void()>&) {
    // [placeholder] cloud saves are not compared with the local profile yet
}

}  // namespace grim
