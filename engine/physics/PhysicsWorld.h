// The physics of one running game: the live bodies and colliders, stepped once per frame with the
// scaled delta before the game's frame step (a delta of 0 moves nothing). Each step moves every awake
// body, sweeps its capsules from the pose the last step left to the new one against the boxes, holds
// bodies coming down onto a box's top, and then raises the contacts that began on the bodies'
// CollisionListener components. Colliders on the GUI layer never take part.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/ContactPoint.h"

namespace grim {

class BoxCollider;
class CapsuleCollider;
class Collider;
class Component;
class Engine;
class Rigidbody;
class Scene;

class PhysicsWorld {
public:
    // A contact whose normal rises at least this steeply is a box's top: a body coming down onto it is
    // held there.
    static constexpr float TopNormalY = 0.6f;
    // Two that touched are apart once this far beyond touching (so a body resting on a box stays in
    // contact).
    static constexpr float SeparationGap = 0.01f;

    // Takes in the enabled colliders and bodies that already live in the scene.
    explicit PhysicsWorld(Scene& iScene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The live world (the latest made), or null; colliders and bodies join it when enabled.
    static PhysicsWorld* Current();
    // The engine's physics: a world the engine owns, stepped in its physics phase with the frame's
    // scaled delta.
    static PhysicsWorld& Install(Engine& iEngine);

    const glm::vec3& gravity() const { return mGravity; }

    void Step(float iDeltaTime);

    // Called by colliders and bodies when they are enabled and disabled.
    void Add(Collider& iCollider);
    void Remove(Collider& iCollider);
    void Add(Rigidbody& iBody);
    void Remove(Rigidbody& iBody);

private:
    struct Pair {
        Ref<CapsuleCollider> capsule;
        Ref<BoxCollider> box;
    };
    struct Begun {
        Ref<Rigidbody> body;
        Ref<CapsuleCollider> capsule;
        Ref<BoxCollider> box;
        ContactPoint contact;
    };
    struct Hit {
        float fraction;
        CapsuleCollider* capsule;
        BoxCollider* box;
        ContactPoint contact;
        bool holds;
    };

    void StepBody(Rigidbody& ioBody, const std::vector<CapsuleCollider*>& iCapsules, float iDeltaTime);
    // Moves the capsules (posed at iPosed) from iFrom towards iTo; returns where the body ends.
    glm::vec3 Sweep(Rigidbody& ioBody, const std::vector<CapsuleCollider*>& iCapsules, const glm::vec3& iPosed,
                    const glm::vec3& iFrom, const glm::vec3& iTo, const glm::vec3& iApproach);
    static bool TakesPart(const Collider& iCollider);
    static bool Meets(const BoxCollider& iBox, const Rigidbody& iBody);
    bool HasPair(const CapsuleCollider& iCapsule, const BoxCollider& iBox) const;
    void DropSeparatedPairs();
    void RaiseBegun();

    glm::vec3 mGravity{0.0f, -9.81f, 0.0f};
    std::vector<Ref<Rigidbody>> mBodies;
    // Scratch lists reused by every step, so a step allocates nothing once warmed up.
    std::vector<std::pair<Rigidbody*, CapsuleCollider*>> mCarried;
    std::vector<CapsuleCollider*> mBodyCapsules;
    std::vector<CapsuleShape> mShapes;
    std::vector<Begun> mRaising;
    std::vector<Ref<Component>> mListeners;
    std::vector<Ref<BoxCollider>> mBoxes;
    std::vector<Ref<CapsuleCollider>> mCapsules;
    std::vector<Pair> mPairs;
    std::vector<Begun> mBegun;
    std::vector<Hit> mHits;
};

}  // namespace grim
