/*
 * Checks how a session's settings are drawn from the character's and the monster's progression and
 * from one ability of each. Without progressions the levels checked here are 0, and the free
 * resurrection is granted whichever of the two brings the ability.
 */
#include <gtest/gtest.h>

#include "game/framework/SessionConfig.h"
#include "game/player/CharacterProgression.h"

namespace grim {
namespace {

using Ability = DefaultStats::Ability;

TEST(SessionConfigTest, LevelsComeFromTheCharacterAndTheLifetimeFromTheMonster) {
    CharacterProgression character;
    character.SetMagnet(2);
    character.SetShield(3);
    character.SetPotionEnchanter(4);
    character.SetScoreBoost(5);
    // The character's lifetime 9 and the monster's magnet 7 are decoys. A level read from the
    // wrong progression would give 9 where 6 is expected, or 7 where 2 is.
    character.SetMonsterLifetime(9);
    CharacterProgression monster;
    monster.SetMagnet(7);
    monster.SetMonsterLifetime(6);
    const SessionConfig config(4, &character, &monster, Ability::None, Ability::AutoTurn);
    EXPECT_EQ(config.scoreMultiplier, 4);
    EXPECT_EQ(config.magnetBoostLevel, 2);
    EXPECT_EQ(config.shieldBoostLevel, 3);
    EXPECT_EQ(config.enchanterBoostLevel, 4);
    EXPECT_EQ(config.scoreBoost, 5);
    EXPECT_EQ(config.monsterLifeTime, 6);
    EXPECT_TRUE(config.superCoinEnabled);
    EXPECT_TRUE(config.GetHasAbility(Ability::AutoTurn));
    EXPECT_FALSE(config.GetHasAbility(Ability::DoubleEyeResource));
    EXPECT_FALSE(config.freeResurrectionToken);

    const SessionConfig unowned(1, nullptr, nullptr, Ability::FirstResurrectionIsFree, Ability::None);
    EXPECT_EQ(unowned.magnetBoostLevel, 0);
    EXPECT_EQ(unowned.monsterLifeTime, 0);
    EXPECT_TRUE(unowned.freeResurrectionToken);
    EXPECT_TRUE(SessionConfig(1, nullptr, nullptr, Ability::None, Ability::FirstResurrectionIsFree).freeResurrectionToken);
}

}  // namespace
}  // namespace grim
