// A rigid body: the physics step moves its object by its velocity under gravity, with drag, per-axis
// freezes and sleep. Setting its position (or its object's) is swept by the next step, which raises
// the contacts passed through; Teleport places it without any. Only capsule colliders of a body meet
// boxes (the runner); loose pieces (debris, car parts) are bodies that never collide.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace grim {

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    // The object's world position.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    // Places the body where contacts neither begin on the way nor at the destination.
    void Teleport(const glm::vec3& iPosition);

    // Metres per second; setting either velocity wakes the body.
    const glm::vec3& velocity() const { return mVelocity; }
    void SetVelocity(const glm::vec3& iVelocity);
    // Radians per second about the world axes, as physics engines state it.
    const glm::vec3& angularVelocity() const { return mAngularVelocity; }
    void SetAngularVelocity(const glm::vec3& iAngularVelocity);

    float mass() const { return mMass; }
    // At least 1e-7, so impulses stay finite.
    void SetMass(float iMass);
    float drag() const { return mDrag; }
    void SetDrag(float iDrag) { mDrag = iDrag < 0.0f ? 0.0f : iDrag; }
    float angularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float iDrag) { mAngularDrag = iDrag < 0.0f ? 0.0f : iDrag; }
    bool useGravity() const { return mUseGravity; }
    void SetUseGravity(bool iUse) { mUseGravity = iUse; }

    RigidbodyConstraints constraints() const { return mConstraints; }
    // RigidbodyConstraints::None clears every freeze.
    void SetConstraints(RigidbodyConstraints iConstraints) { mConstraints = iConstraints; }

    // Off: the body's colliders take part in no contact.
    bool detectCollisions() const { return mDetectCollisions; }
    void SetDetectCollisions(bool iDetect) { mDetectCollisions = iDetect; }
    // On: the whole way from the last step's pose is swept; off: only the end pose is tested, so a
    // fast body can pass a thin box unseen.
    bool continuousDetection() const { return mContinuousDetection; }
    void SetContinuousDetection(bool iContinuous) { mContinuousDetection = iContinuous; }

    // A sleeping body keeps still (velocities zeroed, no gravity) until woken by an impulse, a
    // velocity or WakeUp.
    void Sleep();
    void WakeUp() { mSleeping = false; }
    bool IsSleeping() const { return mSleeping; }

    // Changes the velocity by iImpulse / mass.
    void AddImpulse(const glm::vec3& iImpulse);
    // Pushes the body away from iCentre with iForce scaled down linearly to nothing at iRadius (a
    // radius of 0 or less reaches everywhere at full force), applied at the body's position; the
    // direction is taken from a centre lowered by iUpwardsModifier, which lifts what it throws.
    void AddExplosionImpulse(float iForce, const glm::vec3& iCentre, float iRadius, float iUpwardsModifier);

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    glm::vec3 mVelocity{0.0f};
    glm::vec3 mAngularVelocity{0.0f};
    float mMass = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    bool mUseGravity = true;
    bool mDetectCollisions = true;
    bool mContinuousDetection = false;
    bool mSleeping = false;
    RigidbodyConstraints mConstraints = RigidbodyConstraints::None;
    // Where the last step left the body: the next step sweeps from here.
    glm::vec3 mSweepStart{0.0f};
    // Set by Teleport: contacts found at the sweep start join without being raised.
    bool mTeleported = false;
};

}  // namespace grim
