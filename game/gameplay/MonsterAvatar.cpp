/*
 * Looks up the monster skeleton's two bones at construction, passes the blend on to the material
 * and resets the triggers a monster uses.
 */
#include "game/gameplay/MonsterAvatar.h"

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Transform.h"

namespace grim {

MonsterAvatar::MonsterAvatar(std::shared_ptr<CharacterData> iData, const SceneTemplate& iModel, std::shared_ptr<Material> iMaterial,
                             std::shared_ptr<AnimatorOverrideController> iController)
    : CharacterAvatar(std::move(iData), iModel, std::move(iMaterial), std::move(iController)) {
    mChestBone = Ref<Transform>(FindBone(MonsterChestBoneName));
    mHeadBone = Ref<Transform>(FindBone(MonsterHeadBoneName));
}

void MonsterAvatar::SetLerp(float iValue) {
    if (iValue == mLerp) return;
    mLerp = iValue;
    // The value is already stored, so lerp() reports it even without a material to write to.
    if (!mRenderer || !mRenderer->material()) return;
    // The property id is looked up once, on the first write.
    static const int sLerpPowerId = ShaderProperty::ToId("_LerpPower");
    mRenderer->material()->SetFloat(sLerpPowerId, iValue);
}

void MonsterAvatar::ResetAnimationStates() {
    const Parameters& p = parameters();
    for (int trigger : {p.jump, p.punch, p.run, p.slide, p.slip, p.idle, p.deadFalling}) Reset(trigger);
}

}  // namespace grim
