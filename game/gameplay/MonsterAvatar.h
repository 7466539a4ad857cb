// A monster form's avatar: the base avatar with the monster skeleton's chest and head bones, its own
// set of triggers to reset, and the material blend that monster mode fades.
#pragma once

#include "game/gameplay/CharacterAvatar.h"

namespace grim {

class MonsterAvatar : public CharacterAvatar {
public:
    static constexpr const char* MonsterChestBoneName = "Mutant_spine_skinBone_Chest";
    static constexpr const char* MonsterHeadBoneName = "Mutant_head_headLocal";

    MonsterAvatar(std::shared_ptr<CharacterData> iData, const SceneTemplate& iModel, std::shared_ptr<Material> iMaterial,
                  std::shared_ptr<AnimatorOverrideController> iController);

    // The material's "_LerpPower"; written only on a change.
    float lerp() const { return mLerp; }
    void SetLerp(float iValue);

    // Resets only "Jump", "Punch", "Run", "Slide", "Slip", "Idle" and "DeadFalling".
    void ResetAnimationStates() override;

private:
    float mLerp = 0.0f;
};

}  // namespace grim
