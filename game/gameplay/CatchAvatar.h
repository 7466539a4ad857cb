// The chased character's avatar: the base avatar with his hand bone (the menu scene puts the ball
// in it) and his own punch-fly, landing and mocking animations.
#pragma once

#include "game/gameplay/CharacterAvatar.h"

namespace grim {

class CatchAvatar : public CharacterAvatar {
public:
    static constexpr const char* RightHandBoneName = "Vezo_R_IndexFinger_controlNull";

    CatchAvatar(std::shared_ptr<CharacterData> iData, const SceneTemplate& iModel, std::shared_ptr<Material> iMaterial,
                std::shared_ptr<AnimatorOverrideController> iController);

    // The first active transform of that name in the model; null when there is none.
    Transform* rightHandBone() const { return mRightHandBone.get(); }

    // Resets "Rest" first.
    void AnimateRun(bool iForceSwitchToRunState) override;
    void AnimatePunchFly();
    void AnimatePunchLanding();
    void AnimateMocking();
    // Also resets "PunchFly" and "Mocking".
    void ResetAnimationStates() override;

private:
    Ref<Transform> mRightHandBone;
};

}  // namespace grim
