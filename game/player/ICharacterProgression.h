// The read-only view of one owned character's upgrade levels, as the profile records them. The run
// takes its boost levels from the active character's and its monster lifetime from the active
// monster's.
#pragma once

#include <string>

#include "game/screens/menu/CharacterWindowUI.h"

namespace grim {

class ICharacterProgression {
public:
    virtual ~ICharacterProgression() = default;
    virtual std::string AvatarName() const = 0;
    virtual int Magnet() const = 0;
    virtual int Shield() const = 0;
    virtual int PotionEnchanter() const = 0;
    virtual int ScoreMultiplier() const = 0;
    virtual int ScoreBoost() const = 0;
    virtual int MonsterLifetime() const = 0;
    // A value outside the enumeration throws ArgumentOutOfRangeError naming "iBoostType".
    virtual int GetBoostLevel(CharacterWindowUI::BoostType iBoostType) const = 0;
};

}  // namespace grim
