// What the character and monster windows need of the roster: the listed characters and monsters
// in shop order, the active ones, each one's status and the selection. The menu's window switcher
// creates the one instance when the menu is built; its lists are fixed from then on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "game/player/CharacterData.h"

namespace grim {

class ICharacterProgression;

class CharacterManagementFacade {
public:
    // The value 4 is not used.
    enum class CharacterStatus { None = 0, AvailableForPurchase = 1, Purchased = 2, Active = 3, RequireEventUnlock = 5 };

    // The member's name; "" outside the enumeration.
    static const char* CharacterStatusName(CharacterStatus iStatus);

    static constexpr const char* DefaultAvatarIconLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_DefaultAvatarIcon";

    // Lists the displayable Player and Mutant entries of the catalogue, highest shopOrderPriority
    // first (equal ones in catalogue order).
    CharacterManagementFacade();

    const std::vector<CharacterData*>& charactersData() const { return mCharactersData; }
    const std::vector<CharacterData*>& monstersData() const { return mMonstersData; }
    CharacterData* activeCharacter() const;
    CharacterData* activeMonster() const;

    // An event character is shown only once owned.
    static bool CanDisplayAvatarInMenu(const CharacterData& iCharacterData);
    // Named, in the catalogue and owned; otherwise false with the reason.
    static bool CanSelectCharacter(const std::string& iName, std::string& outError);
    static bool CanSelectCharacter(const std::string& iName);
    // Gives the runner the character or monster and saves; a character that cannot be selected
    // is logged and changes nothing.
    void SelectActiveCharacter(const CharacterData& iCharacterData);
    CharacterStatus GetCharacterStatus(const CharacterData& iCharacterData) const;
    ICharacterProgression* GetCharacterProgression(const CharacterData& iCharacterData) const;
    // The character's icon, else the default icon.
    std::shared_ptr<Texture> GetCharacterAvatar(const std::string& iName) const;

private:
    std::vector<CharacterData*> mCharactersData;
    std::vector<CharacterData*> mMonstersData;
};

}  // namespace grim
