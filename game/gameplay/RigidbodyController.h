// The runner's physics body: a capsule on a rigid body whose physics moves it only vertically (x and
// z frozen, no rotation), so gravity carries jumps and falls while the runner places it on the rail.
// Created once by the runner on its own object "Runner Rigidbody"; contacts that begin reach the
// runner through OnCollision.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/physics/CollisionListener.h"

namespace grim {

class CapsuleCollider;
class Rigidbody;

class RigidbodyController : public ComponentOf<RigidbodyController, Component, CollisionListener> {
public:
    using CollisionHandler = std::function<void(const Collision&)>;

    // Radius and total height of the capsule.
    static constexpr glm::vec2 NormalRigidbodyProportions{0.09f, 0.44f};
    static constexpr glm::vec2 MutantRigidbodyProportions{0.18f, 0.6f};
    static constexpr glm::vec3 ColliderCenter{0.0f, 0.28f, 0.0f};

    // A new "Runner Rigidbody" object with the body, the capsule and this controller, iHandler
    // subscribed to its contacts.
    static Ref<RigidbodyController> Create(CollisionHandler iHandler);

    glm::vec3 position() const;
    // Swept: the contacts the body passes through on the way are raised by the next physics step.
    void SetPosition(const glm::vec3& iPosition);
    // Placed without raising contacts (resets).
    void Teleport(const glm::vec3& iPosition);
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& iVelocity);
    bool monsterMode() const { return mMonsterMode; }
    // Switches the capsule between the normal and the monster proportions.
    void SetMonsterMode(bool iMonsterMode);

    // Further handlers (add and remove).
    CallbackList<const Collision&> OnCollision;

    void OnCollisionEnter(const Collision& iCollision) override;
    void Awake() override;

private:
    void ApplyProportions(const glm::vec2& iProportions);

    Ref<Rigidbody> mRigidbody;
    Ref<CapsuleCollider> mCollider;
    // The handler given to Create, heard before the OnCollision list.
    CollisionHandler mCollisionHandler;
    bool mMonsterMode = false;
};

}  // namespace grim
