/*
 * Drives the animator parameters of the chased character and finds his hand bone once, while the
 * avatar is built. The run, punch-fly and mocking calls first reset the parameter of the state he
 * may be leaving, so that it does not compete with the new one.
 */
#include "game/gameplay/CatchAvatar.h"

#include "engine/core/Transform.h"

namespace grim {

namespace {

// Searches depth first, a parent before its children. An inactive transform ends the search for
// its whole branch, so a bone below a hidden object is not found.
Transform* FindActive(Transform& iTransform, const std::string& iName) {
    if (!iTransform.sceneObject().activeInHierarchy()) return nullptr;
    if (iTransform.sceneObject().name() == iName) return &iTransform;
    for (Transform* child : iTransform.children()) {
        if (!child->IsAlive()) continue;
        if (Transform* found = FindActive(*child, iName)) return found;
    }
    return nullptr;
}

}  // namespace

CatchAvatar::CatchAvatar(std::shared_ptr<CharacterData> iData, const SceneTemplate& iModel, std::shared_ptr<Material> iMaterial,
                         std::shared_ptr<AnimatorOverrideController> iController)
    : CharacterAvatar(std::move(iData), iModel, std::move(iMaterial), std::move(iController)),
      mRightHandBone(FindActive(mModel->transform(), RightHandBoneName)) {}

void CatchAvatar::AnimateRun(bool iForceSwitchToRunState) {
    Reset(parameters().rest);
    CharacterAvatar::AnimateRun(iForceSwitchToRunState);
}

void CatchAvatar::AnimatePunchFly() {
    Reset(parameters().run);
    Set(parameters().punchFly);
}

void CatchAvatar::AnimatePunchLanding() { Set(parameters().punchLanding); }

void CatchAvatar::AnimateMocking() {
    Reset(parameters().run);
    Set(parameters().mocking);
}

void CatchAvatar::ResetAnimationStates() {
    CharacterAvatar::ResetAnimationStates();
    Reset(parameters().punchFly);
    Reset(parameters().mocking);
}

}  // namespace grim
