// The base of box and capsule colliders: a shape posed by its object's transform. An enabled collider
// on an active object is known to the physics world, so disabling or deactivating it ends its
// contacts at once. Its body is the rigid body on its object or the nearest ancestor.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grim {

class Rigidbody;

class Collider : public AbstractComponentOf<Collider> {
public:
    // The world-space box around the shape.
    virtual Bounds bounds() const = 0;
    // The point of bounds() nearest iPosition (iPosition itself when inside).
    glm::vec3 ClosestPointOnBounds(const glm::vec3& iPosition) const;
    Ref<Rigidbody> attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace grim
