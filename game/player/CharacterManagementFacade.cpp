/*
 * Joins the character catalogue with the player's profile to answer what the menu may list, what
 * can be selected and what state each character is in. The constructor takes a sorted snapshot of
 * the catalogue, so the catalogue and the ownership records must be ready by then. Status and
 * active character are looked up afresh on each call. Selection goes through CanSelectCharacter,
 * then to the runner, then to a profile save.
 */
#include "game/player/CharacterManagementFacade.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "game/framework/states/CommonObjects.h"
#include "game/world/Database.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {

// The pointers are borrowed from the catalogue, which must outlive the list. Ownership is tested
// at this moment for characters shown only with an event.
std::vector<CharacterData*> Listed(CharacterData::CharacterType iType) {
    std::vector<CharacterData*> list;
    for (const std::shared_ptr<CharacterData>& data : Database::Characters().characterDatas()) {
        if (data->type == iType && CharacterManagementFacade::CanDisplayAvatarInMenu(*data)) list.push_back(data.get());
    }
    // The sort is stable so that ties keep catalogue order: priorities 99, 120, 99 become 120,
    // then the first 99, then the second.
    std::stable_sort(list.begin(), list.end(),
                     [](const CharacterData* a, const CharacterData* b) { return a->shopOrderPriority > b->shopOrderPriority; });
    return list;
}

// The member pointer lets the active character and the active monster share one lookup. Null when
// there is no profile, the field is unset or its name is not in the catalogue.
CharacterData* Named(const std::optional<std::string> PlayerProfile::*iField) {
    const PlayerProfile* profile = ProfileManager::profile();
    if (!profile || !(profile->*iField)) return nullptr;
    return Database::Characters().GetCharacterData(*(profile->*iField));
}

}  // namespace

const char* CharacterManagementFacade::CharacterStatusName(CharacterStatus iStatus) {
    switch (iStatus) {
        case CharacterStatus::None: return "None";
        case CharacterStatus::AvailableForPurchase: return "AvailableForPurchase";
        case CharacterStatus::Purchased: return "Purchased";
        case CharacterStatus::Active: return "Active";
        case CharacterStatus::RequireEventUnlock: return "RequireEventUnlock";
    }
    return "";
}

// Catch entries go into neither list.
CharacterManagementFacade::CharacterManagementFacade()
    : mCharactersData(Listed(CharacterData::CharacterType::Player)), mMonstersData(Listed(CharacterData::CharacterType::Mutant)) {}

CharacterData* CharacterManagementFacade::activeCharacter() const { return Named(&PlayerProfile::activeCharacterAvatar); }

CharacterData* CharacterManagementFacade::activeMonster() const { return Named(&PlayerProfile::activeMonsterAvatar); }

bool CharacterManagementFacade::CanDisplayAvatarInMenu(const CharacterData& iCharacterData) {
    if (iCharacterData.displayInShop == CharacterData::DisplayInShop::WithAssociatedEvent) {
        return ProfileManager::GetCharacterPurchased(iCharacterData.characterName);
    }
    return true;
}

// The first failed test sets the reason. outError is cleared at the start because its being empty
// is what the result is read from, so text left by the caller would count as a refusal.
bool CharacterManagementFacade::CanSelectCharacter(const std::string& iName, std::string& outError) {
    outError.clear();
    if (iName.empty()) {
        outError = "CharacterStateProvider: Can't select character. Name parameter is null.";
    } else if (!Database::Characters().GetCharacterExist(iName)) {
        outError = "CharacterStateProvider: Can't select character. Character " + iName + " does not exist in database.";
    } else if (!ProfileManager::GetCharacterPurchased(iName)) {
        outError = "CharacterStateProvider: Can't select character. Character " + iName + " is not purchased.";
    }
    return outError.empty();
}

bool CharacterManagementFacade::CanSelectCharacter(const std::string& iName) {
    std::string error;
    return CanSelectCharacter(iName, error);
}

void CharacterManagementFacade::SelectActiveCharacter(const CharacterData& iCharacterData) {
    std::string error;
    if (!CanSelectCharacter(iCharacterData.characterName, error)) {
        Log::Error(error);
        return;
    }
    if (RoadRunner* runner = CommonObjects::runnerController()) {
        // The setters are called only for a name that differs from the runner's current one. A
        // Catch character reaches neither setter.
        if (iCharacterData.type == CharacterData::CharacterType::Mutant && runner->monsterAvatar() != iCharacterData.characterName) {
            runner->SetMonsterAvatar(iCharacterData.characterName);
        } else if (iCharacterData.type == CharacterData::CharacterType::Player && runner->characterAvatar() != iCharacterData.characterName) {
            runner->SetCharacterAvatar(iCharacterData.characterName);
        }
    }
    // Runs for every character that passed the check, including one that is already active.
    ProfileManager::SaveActiveProfile();
}

// The order of the tests matters: an owned event character is Purchased or Active, and
// RequireEventUnlock is left for one not yet owned. None is never returned.
CharacterManagementFacade::CharacterStatus CharacterManagementFacade::GetCharacterStatus(const CharacterData& iCharacterData) const {
    // Types other than Player are compared with the active monster.
    const CharacterData* active = iCharacterData.type == CharacterData::CharacterType::Player ? activeCharacter() : activeMonster();
    // Compares addresses, so pass the catalogue's own object; a copy with the same name would not
    // count as active.
    if (active == &iCharacterData) return CharacterStatus::Active;
    if (ProfileManager::GetCharacterPurchased(iCharacterData.characterName)) return CharacterStatus::Purchased;
    if (iCharacterData.priceType == CharacterData::CharacterPriceType::EventUnlock) return CharacterStatus::RequireEventUnlock;
    return CharacterStatus::AvailableForPurchase;
}

ICharacterProgression* CharacterManagementFacade::GetCharacterProgression(const CharacterData& iCharacterData) const {
    return ProfileManager::GetCharacterProgression(iCharacterData.characterName);
}

std::shared_ptr<Texture> CharacterManagementFacade::GetCharacterAvatar(const std::string& iName) const {
    // An unknown name also gives null here and so ends up with the default icon. Without an asset
    // database the result is null.
    if (std::shared_ptr<Texture> icon = Database::Characters().GetAvatarIcon(iName)) return icon;
    return AssetDatabase::Exists() ? AssetDatabase::Current().Load<Texture>(DefaultAvatarIconLocation) : nullptr;
}

}  // namespace grim
