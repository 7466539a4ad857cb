// The catalogue of characters, monsters and the chased character, keyed by name in manifest order,
// filled from the resource manifest at start-up (Database's Characters). The run, the profile and
// the shop look characters up here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "game/player/CharacterData.h"

namespace grim {

class CharacterDatabase {
public:
    // iIgnoreValidity has no effect. An entry whose asset name or character name is already a key
    // is logged and skipped.
    void Initialize(bool iIgnoreValidity);
    bool GetCharacterExist(const std::string& iName) const;
    // The character of that name, or null.
    CharacterData* GetCharacterData(const std::string& iName) const;
    // The texture "<characterLocation>/Avatar"; null for a name that is not a key or a missing texture.
    std::shared_ptr<Texture> GetAvatarIcon(const std::string& iName) const;

    // Every entry, in manifest order.
    const std::vector<std::shared_ptr<CharacterData>>& characterDatas() const { return mCharacterDatas; }

private:
    std::vector<std::shared_ptr<CharacterData>> mCharacterDatas;
};

}  // namespace grim
