// The data asset of one playable character, monster or chased character: its name (the key of the
// catalogue and of the profile's ownership records), kind, price, voice and default levels.
// CharacterDatabase holds them; the run, the shop and the sound system read them.
#pragma once

#include <string>

#include "game/player/DefaultStats.h"

namespace grim {

class CharacterData {
public:
    enum class CharacterType { Player = 0, Mutant = 1, Catch = 2, Unrecognized = 3 };
    enum class CharacterPriceType { Free = 0, Coins = 1, Gems = 2, Included = 3, EventUnlock = 4, Brains = 5, TypeCount = 6 };
    enum class SoundGroup { Man = 0, ManHeavy = 1, Woman = 2, TypeCount = 3 };

    const DefaultStats& defaultStats() const { return mDefaultStats; }
    DefaultStats& defaultStats() { return mDefaultStats; }

    std::string characterName;
    CharacterType type = CharacterType::Player;
    CharacterPriceType priceType = CharacterPriceType::Free;
    int coinPrice = 0;
    int brainsPrice = 0;
    int gemPrice = 0;
    SoundGroup soundGroup = SoundGroup::Man;

private:
    DefaultStats mDefaultStats;
};

}  // namespace grim
