/*
 * Changes a body's motion state and ties it to the current physics world, if there is one, while
 * enabled. The position is read from and written to the transform, while the velocities and the
 * sweep start are kept here. An explosion becomes a plain impulse, and an impulse becomes a change
 * of velocity that also wakes the body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace grim {

glm::vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::SetPosition(const glm::vec3& iPosition) { transform().SetPosition(iPosition); }

void Rigidbody::Teleport(const glm::vec3& iPosition) {
    transform().SetPosition(iPosition);
    // Moving the sweep start along leaves no path to sweep; SetPosition leaves it behind on
    // purpose, so its move is swept.
    mSweepStart = iPosition;
    mTeleported = true;
}

void Rigidbody::SetVelocity(const glm::vec3& iVelocity) {
    mVelocity = iVelocity;
    mSleeping = false;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& iAngularVelocity) {
    mAngularVelocity = iAngularVelocity;
    mSleeping = false;
}

void Rigidbody::SetMass(float iMass) { mMass = std::max(iMass, 1e-7f); }

void Rigidbody::Sleep() {
    mSleeping = true;
    // The old speed is lost, so a body woken later starts from rest.
    mVelocity = glm::vec3(0.0f);
    mAngularVelocity = glm::vec3(0.0f);
}

void Rigidbody::AddImpulse(const glm::vec3& iImpulse) {
    mVelocity += iImpulse / mMass;
    mSleeping = false;
}

void Rigidbody::AddExplosionImpulse(float iForce, const glm::vec3& iCentre, float iRadius, float iUpwardsModifier) {
    const glm::vec3 at = position();
    const float distance = glm::length(at - iCentre);
    if (iRadius > 0.0f && distance >= iRadius) return;
    // Distance is taken from the true centre, not the lowered one: force 10, radius 4 and distance
    // 1 give 0.75, an impulse of 7.5.
    const float falloff = iRadius > 0.0f ? 1.0f - distance / iRadius : 1.0f;
    const glm::vec3 away = at - (iCentre - glm::vec3(0.0f, iUpwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body exactly at the lowered centre is thrown straight up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddImpulse(direction * (iForce * falloff));
}

void Rigidbody::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("mass", mMass);
    ioVisitor.Field("drag", mDrag);
    ioVisitor.Field("angularDrag", mAngularDrag);
    ioVisitor.Field("useGravity", mUseGravity);
    ioVisitor.Field("constraints", mConstraints);
    ioVisitor.Field("detectCollisions", mDetectCollisions);
    ioVisitor.Field("continuousDetection", mContinuousDetection);
    // The visitor may have written the fields directly, so the setters run again to restore their
    // lower limits; a mass of 0 would make AddImpulse divide by zero.
    SetMass(mMass);
    SetDrag(mDrag);
    SetAngularDrag(mAngularDrag);
}

// The colliders on this object and below it take it as their body (or lose it): whether enabled or
// not, as long as it lives.
void Rigidbody::Awake() { PhysicsWorld::RestateBodiesBelow(sceneObject()); }

void Rigidbody::OnDestroy() { PhysicsWorld::RestateBodiesBelow(sceneObject()); }

void Rigidbody::OnEnable() {
    // Moves made while disabled are not swept.
    mSweepStart = position();
    mTeleported = false;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace grim
