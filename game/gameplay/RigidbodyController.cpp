/*
 * Builds the scene object that carries the runner's rigid body and capsule, forwards position and
 * velocity calls to the body, and passes on contacts as they begin. Awake attaches the body and
 * the capsule that the other methods rely on, so none of them can be used before it has run.
 */
#include "game/gameplay/RigidbodyController.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace grim {

Ref<RigidbodyController> RigidbodyController::Create(CollisionHandler iHandler) {
    Ref<SceneObject> object = Engine::Current().scene().CreateObject("Runner Rigidbody");
    Ref<RigidbodyController> controller = object->AddComponent<RigidbodyController>();
    // Stored only once the component exists, which is why OnCollisionEnter checks for an empty
    // handler.
    controller->mCollisionHandler = std::move(iHandler);
    return controller;
}

void RigidbodyController::Awake() {
    mRigidbody = sceneObject().GetOrAddComponent<Rigidbody>();
    mRigidbody->SetContinuousDetection(true);
    // Physics only lifts and drops the body; the runner carries it along the rail.
    mRigidbody->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                               RigidbodyConstraints::FreezeRotation);
    mCollider = sceneObject().GetOrAddComponent<CapsuleCollider>();
    mCollider->SetCenter(ColliderCenter);
    // Applied directly: SetMonsterMode(false) would return early, as mMonsterMode already starts
    // false, and leave the capsule unsized.
    ApplyProportions(NormalRigidbodyProportions);
}

glm::vec3 RigidbodyController::position() const { return mRigidbody->position(); }

void RigidbodyController::SetPosition(const glm::vec3& iPosition) { mRigidbody->SetPosition(iPosition); }

void RigidbodyController::Teleport(const glm::vec3& iPosition) { mRigidbody->Teleport(iPosition); }

glm::vec3 RigidbodyController::velocity() const { return mRigidbody->velocity(); }

void RigidbodyController::SetVelocity(const glm::vec3& iVelocity) { mRigidbody->SetVelocity(iVelocity); }

void RigidbodyController::SetMonsterMode(bool iMonsterMode) {
    if (iMonsterMode == mMonsterMode) return;
    mMonsterMode = iMonsterMode;
    // Both forms share ColliderCenter at height 0.28: the normal capsule, 0.44 high, spans 0.06 to
    // 0.50, the monster's, 0.6 high, spans -0.02 to 0.58.
    ApplyProportions(iMonsterMode ? MutantRigidbodyProportions : NormalRigidbodyProportions);
}

void RigidbodyController::ApplyProportions(const glm::vec2& iProportions) {
    mCollider->SetRadius(iProportions.x);
    mCollider->SetHeight(iProportions.y);
}

void RigidbodyController::OnCollisionEnter(const Collision& iCollision) {
    if (mCollisionHandler) mCollisionHandler(iCollision);
    OnCollision.Raise(iCollision);
}

}  // namespace grim
