// The data asset of one playable character, monster or chased character: its name (the key of the
// catalogue and of the profile's ownership records), kind, price, sizes in the menu and the run,
// voice, shield-effect fit, default levels and ability. Listed in the resource manifest;
// CharacterDatabase holds them and the run, the shop and the sound system read them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/DataAsset.h"
#include "game/player/DefaultStats.h"
#include "game/player/FxSetup.h"
#include "game/player/Resource.h"

namespace grim {

class CharacterData : public DataAsset {
public:
    enum class CharacterType { Player = 0, Mutant = 1, Catch = 2, Unrecognized = 3 };
    enum class CharacterPriceType { Free = 0, Coins = 1, Gems = 2, Included = 3, EventUnlock = 4, Brains = 5, TypeCount = 6 };
    enum class ShopSize { Auto = 0, Override = 1, TypeCount = 2 };
    enum class BeltSize { Small = 0, Large = 1, TypeCount = 2 };
    enum class SoundGroup { Man = 0, ManHeavy = 1, Woman = 2, TypeCount = 3 };
    enum class DisplayInShop { Always = 0, WithAssociatedEvent = 1, TypeCount = 2 };

    // {"kind": "CharacterData", the fields below by name, enumerations as their values,
    // "preloadedResources": [asset paths], "fxSetup": {...}, "mDefaultStats": {...}}.
    bool Read(const DataNode& iNode) override;
    void VisitFields(FieldVisitor& ioVisitor) override;

    const DefaultStats& defaultStats() const { return mDefaultStats; }
    DefaultStats& defaultStats() { return mDefaultStats; }
    // "Player", "Mutant" or "Catch"; Unrecognized throws ArgumentOutOfRangeError.
    std::string typeFolder() const;
    // "Characters/<typeFolder>/<characterName>", computed once.
    const std::string& characterLocation() const;
    std::string sourceLocation() const { return characterLocation() + "/Character Source"; }
    // The localized texts of "<name>_ShopName" and "<name>_ShopDescription".
    std::string shopName() const;
    std::string shopDescription() const;
    // The price in its resource for the sold price types (Coins, Gems, Brains); the others throw
    // ArgumentOutOfRangeError.
    int GetPrice(Resource& outResource) const;

    std::string characterName;
    CharacterType type = CharacterType::Player;
    CharacterPriceType priceType = CharacterPriceType::Free;
    int coinPrice = 0;
    int brainsPrice = 0;
    int gemPrice = 0;
    // Carried by the asset format; nothing reads it.
    std::string castleUpgradeName;
    float shopSizeOverride = 1.0f;
    // Higher first in the character lists.
    int shopOrderPriority = 99;
    float menuScale = 1.0f;
    float runScale = 1.0f;
    // Added to the menu scene's character location while this character stands there.
    glm::vec3 menuPositionAdjustment{0.0f};
    ShopSize shopSizeMode = ShopSize::Auto;
    BeltSize beltSize = BeltSize::Small;
    SoundGroup soundGroup = SoundGroup::Man;
    DisplayInShop displayInShop = DisplayInShop::Always;
    // The model, texture and clips of the preview avatar, referenced by the asset itself.
    std::vector<std::shared_ptr<Asset>> preloadedResources;
    FxSetup fxSetup;

private:
    DefaultStats mDefaultStats;
    mutable std::string mCharacterLocation;
};

}  // namespace grim
