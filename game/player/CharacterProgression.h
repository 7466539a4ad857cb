// One owned character or monster with its current upgrade levels, kept newest first in the
// profile's characterProgressions and saved with it. ProfileManager creates one at a purchase (or for
// a free character) and raises its levels at an upgrade.
#pragma once

#include <string>

#include "game/player/CharacterData.h"
#include "game/player/ICharacterProgression.h"

namespace grim {

class CharacterProgression : public ICharacterProgression {
public:
    // Empty, for reading from the file.
    CharacterProgression() = default;
    // The data's default levels, but always score multiplier 1.
    explicit CharacterProgression(const CharacterData& iCharacterData);

    std::string AvatarName() const override { return mAvatarName; }
    int Magnet() const override { return mMagnet; }
    int Shield() const override { return mShield; }
    int PotionEnchanter() const override { return mPotionEnchanter; }
    int ScoreMultiplier() const override { return mScoreMultiplier; }
    int ScoreBoost() const override { return mScoreBoost; }
    int MonsterLifetime() const override { return mMonsterLifetime; }
    CharacterData::CharacterType Type() const { return mType; }
    int GetBoostLevel(CharacterWindowUI::BoostType iBoostType) const override;

    void SetAvatarName(const std::string& iName) { mAvatarName = iName; }
    void SetMagnet(int iLevel) { mMagnet = iLevel; }
    void SetShield(int iLevel) { mShield = iLevel; }
    void SetPotionEnchanter(int iLevel) { mPotionEnchanter = iLevel; }
    void SetScoreMultiplier(int iLevel) { mScoreMultiplier = iLevel; }
    void SetScoreBoost(int iLevel) { mScoreBoost = iLevel; }
    void SetMonsterLifetime(int iLevel) { mMonsterLifetime = iLevel; }
    void SetType(CharacterData::CharacterType iType) { mType = iType; }

    // One level up, without a cap (the economy refuses upgrades past 9); a value outside the
    // enumeration does nothing.
    void IncrementBoost(CharacterWindowUI::BoostType iBoostType);

private:
    // Saved in this order (the name as "Name").
    std::string mAvatarName;
    int mMagnet = 0;
    int mShield = 0;
    int mPotionEnchanter = 0;
    int mScoreMultiplier = 0;
    int mScoreBoost = 0;
    int mMonsterLifetime = 0;
    CharacterData::CharacterType mType = CharacterData::CharacterType::Player;
};

}  // namespace grim
