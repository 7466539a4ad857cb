/*
 * Ties the obstacle's enabled state to its box collider and picks the moment it switches off from
 * impactOverride: holes on contact, other kinds when they break. For holes, each update also fits
 * the box to the runner's monster state.
 */
#include "game/gameplay/ColliderObstacle.h"

#include "engine/physics/BoxCollider.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

bool ColliderObstacle::enabled() const {
    const BoxCollider* box = mCollider.get();
    return box && box->enabled();
}

void ColliderObstacle::SetEnabled(bool iEnabled) {
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(iEnabled);
}

void ColliderObstacle::ObsticleUpdate(float) {
    // Only an enabled hole follows the monster state; a missing runner counts as not being a
    // monster.
    if (!enabled() || impactOverride != ImpactType::Fall) return;
    const RoadRunner* runner = CommonObjects::runnerController();
    SetMonsterModeAdaptation(runner && runner->isInMonsterMode());
}

void ColliderObstacle::OnCollidedByRunner(CollisionRespounce, const Collision&) {
    if (impactOverride == ImpactType::Fall) SetEnabled(false);
}

void ColliderObstacle::AnimateObstacleBreaking() {
    if (impactOverride != ImpactType::Fall) SetEnabled(false);
}

void ColliderObstacle::SetMonsterModeAdaptation(bool iAdaptation) {
    if (mMonsterModeAdaptation == iAdaptation) return;
    mMonsterModeAdaptation = iAdaptation;
    BoxCollider* box = mCollider.get();
    if (!box) return;
    // Always computed from the size saved in Awake, so repeated switches never shrink the box
    // further. A size z of 2 becomes 1.5 and then exactly 2 again.
    box->SetSize(iAdaptation ? mOriginalColliderSize - glm::vec3(0.0f, 0.0f, MonsterModeColliderWidthDecrease) : mOriginalColliderSize);
}

void ColliderObstacle::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("impactOverride", impactOverride, ImpactValues);
    ioVisitor.Field("maxTileLengthAllowedInertia", maxTileLengthAllowedInertia);
}

void ColliderObstacle::Awake() {
    Obstacle::Awake();
    if (const BoxCollider* box = mCollider.get()) mOriginalColliderSize = box->size();
}

}  // namespace grim
