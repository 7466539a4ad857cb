// The settings of one run: boost levels from the active character, the monster lifetime from the
// active monster, the score multiplier and the two abilities. Built by the run state at each run
// start and read by the runner, monster mode, pick-ups, the path designer and the statistics.
#pragma once

#include "game/player/DefaultStats.h"
#include "game/player/ICharacterProgression.h"

namespace grim {

class SessionConfig {
public:
    SessionConfig() = default;
    // A missing progression (a character not owned) gives level 0 for its values.
    SessionConfig(int iScoreMultiplier, const ICharacterProgression* iCharacterProgression,
                  const ICharacterProgression* iMonsterProgression, DefaultStats::Ability iCharacterAbility,
                  DefaultStats::Ability iMonsterAbility)
        : scoreMultiplier(iScoreMultiplier),
          magnetBoostLevel(iCharacterProgression ? iCharacterProgression->Magnet() : 0),
          enchanterBoostLevel(iCharacterProgression ? iCharacterProgression->PotionEnchanter() : 0),
          shieldBoostLevel(iCharacterProgression ? iCharacterProgression->Shield() : 0),
          scoreBoost(iCharacterProgression ? iCharacterProgression->ScoreBoost() : 0),
          monsterLifeTime(iMonsterProgression ? iMonsterProgression->MonsterLifetime() : 0),
          freeResurrectionToken(iCharacterAbility == DefaultStats::Ability::FirstResurrectionIsFree ||
                                iMonsterAbility == DefaultStats::Ability::FirstResurrectionIsFree),
          mCharacterAbility(iCharacterAbility),
          mMonsterAbility(iMonsterAbility) {}

    // A run has an ability when its character or its monster has it.
    bool GetHasAbility(DefaultStats::Ability iAbility) const {
        return mCharacterAbility == iAbility || mMonsterAbility == iAbility;
    }

    int scoreMultiplier = 0;
    int magnetBoostLevel = 0;
    int enchanterBoostLevel = 0;
    int shieldBoostLevel = 0;
    int scoreBoost = 0;
    bool superCoinEnabled = true;
    int monsterLifeTime = 0;
    // Cleared when the free resurrection is used.
    bool freeResurrectionToken = false;

private:
    DefaultStats::Ability mCharacterAbility = DefaultStats::Ability::None;
    DefaultStats::Ability mMonsterAbility = DefaultStats::Ability::None;
};

}  // namespace grim
