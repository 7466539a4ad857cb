/*
 * Checks how a character's boost levels start, rise and are read back. A progression built from
 * character data copies its default levels, except the score multiplier, while one built without
 * data starts at zero. Raising and reading treat a boost outside the enumeration differently: the
 * first ignores it, the second throws.
 */
#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/player/CharacterProgression.h"

namespace grim {
namespace {

using Boost = CharacterWindowUI::BoostType;

TEST(CharacterProgressionTest, ANewProgressionTakesTheDefaultLevelsButMultiplierOne) {
    CharacterData data;
    data.characterName = "Ilsa";
    data.type = CharacterData::CharacterType::Mutant;
    data.defaultStats().magnet = 1;
    data.defaultStats().shield = 2;
    data.defaultStats().potionEnchanter = 3;
    data.defaultStats().scoreBoost = 4;
    data.defaultStats().lifeTime = 5;
    // Set to 3 so that the expected level of 1 cannot have come from the defaults.
    data.defaultStats().scoreMultiplier = 3;
    const CharacterProgression progression(data);
    EXPECT_EQ(progression.AvatarName(), "Ilsa");
    EXPECT_EQ(progression.Type(), CharacterData::CharacterType::Mutant);
    const struct {
        Boost boost;
        int level;
    } levels[] = {{Boost::Magnet, 1}, {Boost::Shield, 2}, {Boost::PotionEnchanter, 3}, {Boost::ScoreBoost, 4},
                  {Boost::MonsterLifetime, 5}, {Boost::ScoreMultiplier, 1}};
    for (const auto& c : levels) EXPECT_EQ(progression.GetBoostLevel(c.boost), c.level) << static_cast<int>(c.boost);
    EXPECT_EQ(progression.MonsterLifetime(), 5);
    EXPECT_EQ(progression.ScoreMultiplier(), 1);
}

TEST(CharacterProgressionTest, IncrementRaisesOneLevelAndIgnoresValuesOutsideTheEnumeration) {
    CharacterProgression progression;
    // Twelve steps from 0 must give 12, as the progression sets no upper limit itself.
    for (int i = 0; i < 12; ++i) progression.IncrementBoost(Boost::Shield);
    progression.IncrementBoost(Boost::ScoreBoost);
    progression.IncrementBoost(static_cast<Boost>(6));
    EXPECT_EQ(progression.Shield(), 12) << "no cap here: the economy refuses upgrades";
    EXPECT_EQ(progression.ScoreBoost(), 1);
    // The sum stays 0 if neither the valid nor the ignored increments touched another level.
    EXPECT_EQ(progression.Magnet() + progression.PotionEnchanter() + progression.ScoreMultiplier() + progression.MonsterLifetime(), 0);
    try {
        progression.GetBoostLevel(static_cast<Boost>(6));
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iBoostType");
        // The message must carry the offending value.
        EXPECT_NE(std::string(error.what()).find("6"), std::string::npos);
    }
}

}  // namespace
}  // namespace grim
