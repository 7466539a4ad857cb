// The physics of one running game: the live bodies and colliders, stepped once per frame with the
// scaled delta before the game's frame step (a delta of 0 moves nothing). Each step moves every awake
// body, sweeps its capsules from the pose the last step left to the new one against the boxes, holds
// bodies coming down onto a box's top, and then raises the contacts that began on the bodies'
// CollisionListener components. Colliders on the GUI layer never take part. The boxes are kept sorted
// along the road (z), so a sweep meets only the boxes near it; boxes on bodies move during the step
// and are met wherever they are.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPoint.h"

namespace grim {

class BoxCollider;
class CapsuleCollider;
class Collider;
class Component;
class Engine;
class Rigidbody;
class Scene;
class SceneObject;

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

    // Called by colliders and bodies when they are enabled and disabled; a collider is in one world
    // at a time.
    void Add(Collider& iCollider);
    void Remove(Collider& iCollider);
    void Add(Rigidbody& iBody);
    void Remove(Rigidbody& iBody);
    // Called for a box in this world whose pose, size, layer or body may have changed: the next step
    // looks at it again.
    void Restate(BoxCollider& iBox);
    // A body came to or went from iObject: its boxes and those below it look for their body again.
    static void RestateBodiesBelow(SceneObject& iObject);

private:
    static constexpr size_t ContactRoom = 32;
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
    // Where a box is met from: sorted along z, apart (on a body, which may move during the step, or
    // with bounds that cannot be sorted: tested by every sweep), or on the GUI layer (never met).
    enum class Place : uint8_t { None, Sorted, Apart, Gui };
    // A box of this world; its index stays while the box is in.
    struct BoxEntry {
        BoxCollider* box = nullptr;
        // As of its last restating; a sorted box cannot move during a step.
        Bounds bounds;
        float key = 0.0f;
        // When it joined: of contacts found at the same point of a sweep, the earlier joined comes first.
        uint64_t order = 0;
        Place place = Place::None;
        bool restating = false;
    };
    struct SortedBox {
        float key;
        uint32_t entry;
    };
    struct Hit {
        float fraction;
        uint64_t order;
        // Which of the body's capsules.
        size_t shape;
        CapsuleCollider* capsule;
        BoxCollider* box;
        ContactPoint contact;
        bool holds;
    };

    void RemoveBox(BoxCollider& iBox);
    // Takes out and puts back the boxes restated since the last step.
    void RestateBoxes();
    void TakeOut(uint32_t iEntry);
    void PutIn(uint32_t iEntry);
    void TestBox(const BoxEntry& iEntry, const Bounds& iSwept, Rigidbody& iBody,
                 const std::vector<CapsuleCollider*>& iCapsules, const glm::vec3& iOffset, const glm::vec3& iMotion,
                 const glm::vec3& iApproach);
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
    Collision mCollision;
    // Freed entries are reused, so re-activating a tile allocates nothing.
    std::vector<BoxEntry> mEntries;
    std::vector<uint32_t> mFreeEntries;
    std::vector<SortedBox> mSorted;
    std::vector<uint32_t> mApart;
    std::vector<uint32_t> mRestating;
    // The longest extent along z of the sorted boxes (an upper bound until recomputed).
    float mLongest = 0.0f;
    bool mLongestStale = false;
    uint64_t mJoined = 0;
    std::vector<Ref<CapsuleCollider>> mCapsules;
    std::vector<Pair> mPairs;
    std::vector<Begun> mBegun;
    std::vector<Hit> mHits;
};

}  // namespace grim
