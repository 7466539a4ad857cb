// The base of box and capsule colliders: a shape posed by its object's transform. An enabled collider
// on an active object is known to the physics world, so disabling or deactivating it ends its
// contacts at once. Its body is the rigid body on its object or the nearest ancestor, looked up again
// only after the scene's hierarchy or components changed or the body was destroyed.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grim {

class PhysicsWorld;
class Rigidbody;

class Collider : public AbstractComponentOf<Collider> {
public:
    Collider() = default;
    // A copy looks its own body up.
    Collider(const Collider& iOther) : AbstractComponentOf<Collider>(iOther) {}

    // The world-space box around the shape.
    virtual Bounds bounds() const = 0;
    // The point of bounds() nearest iPosition (iPosition itself when inside).
    glm::vec3 ClosestPointOnBounds(const glm::vec3& iPosition) const;
    const Ref<Rigidbody>& attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The world it joined when enabled, which it leaves when disabled.
    PhysicsWorld* mWorld = nullptr;

private:
    friend class PhysicsWorld;

    mutable Ref<Rigidbody> mBody;
    mutable uint64_t mBodyRevision = 0;
    mutable bool mBodyKnown = false;
};

}  // namespace grim
