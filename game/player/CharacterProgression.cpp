/*
 * Keeps one character's boost levels, starting from its default stats and raised one step at a
 * time. The constructor copies the values, so later upgrades leave the shared CharacterData
 * unchanged. GetBoostLevel and IncrementBoost map each boost type to the same field, so a new type
 * needs a case in both.
 */
#include "game/player/CharacterProgression.h"

#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Mathf.h"

namespace grim {

// The score multiplier does not come from the stats: it starts at 1 for every character.
CharacterProgression::CharacterProgression(const CharacterData& iCharacterData)
    : mAvatarName(iCharacterData.characterName),
      mMagnet(iCharacterData.defaultStats().magnet),
      mShield(iCharacterData.defaultStats().shield),
      mPotionEnchanter(iCharacterData.defaultStats().potionEnchanter),
      mScoreMultiplier(1),
      mScoreBoost(iCharacterData.defaultStats().scoreBoost),
      mMonsterLifetime(iCharacterData.defaultStats().lifeTime),
      mType(iCharacterData.type) {}

int CharacterProgression::GetBoostLevel(CharacterWindowUI::BoostType iBoostType) const {
    switch (iBoostType) {
        case CharacterWindowUI::BoostType::Magnet: return mMagnet;
        case CharacterWindowUI::BoostType::Shield: return mShield;
        case CharacterWindowUI::BoostType::PotionEnchanter: return mPotionEnchanter;
        case CharacterWindowUI::BoostType::ScoreMultiplier: return mScoreMultiplier;
        case CharacterWindowUI::BoostType::MonsterLifetime: return mMonsterLifetime;
        case CharacterWindowUI::BoostType::ScoreBoost: return mScoreBoost;
        // Reading an unknown type throws because there is no level to return, whereas
        // IncrementBoost ignores it.
        default: throw ArgumentOutOfRangeError("iBoostType", std::to_string(static_cast<int>(iBoostType)));
    }
}

void CharacterProgression::IncrementBoost(CharacterWindowUI::BoostType iBoostType) {
    // The switch only picks the field, leaving a single place that raises it: a score multiplier
    // of 1 becomes 2.
    int* level = nullptr;
    switch (iBoostType) {
        case CharacterWindowUI::BoostType::Magnet: level = &mMagnet; break;
        case CharacterWindowUI::BoostType::Shield: level = &mShield; break;
        case CharacterWindowUI::BoostType::PotionEnchanter: level = &mPotionEnchanter; break;
        case CharacterWindowUI::BoostType::ScoreMultiplier: level = &mScoreMultiplier; break;
        case CharacterWindowUI::BoostType::MonsterLifetime: level = &mMonsterLifetime; break;
        case CharacterWindowUI::BoostType::ScoreBoost: level = &mScoreBoost; break;
        // Leaves before the pointer is used, so level is never null at the addition below.
        default: return;
    }
    *level = Mathf::AddClamped(*level, 1);
}

}  // namespace grim
