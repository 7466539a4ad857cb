// A box collider's shape in world space: centre, rotation and half extents (its size times the
// object's scale). Ray tests, contacts and bounds work on it in the box's own frame, where it spans
// -halfExtents..halfExtents; a zero half extent (a flat box) is a valid shape.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace grim {

struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};

    glm::vec3 ToLocal(const glm::vec3& iWorldPoint) const;
    glm::vec3 ToLocalDirection(const glm::vec3& iWorldDirection) const;
    glm::vec3 ToWorld(const glm::vec3& iLocalPoint) const;
    glm::vec3 ToWorldDirection(const glm::vec3& iLocalDirection) const;
    Bounds WorldBounds() const;

    // A ray that starts inside the box does not hit it; iMaxDistance is in world units.
    bool Raycast(const Ray& iRay, float iMaxDistance, RaycastHit& outHit) const;

    // The squared distance from the local segment iA + t·iAlong (t in 0..1) to the box, exact;
    // outT is where on the segment the distance is smallest.
    float SegmentDistanceSquared(const glm::vec3& iA, const glm::vec3& iAlong, float& outT) const;
    // The closest point of the box to a local point.
    glm::vec3 ClampLocal(const glm::vec3& iLocalPoint) const;
};

}  // namespace grim
