// The contact tests of one capsule against one box, done in the box's frame: the distance, the first
// touch along a motion, the contact point and normal, and how far up the capsule must go to stand
// on the box. Distances are exact; the first touch is bisected on a convex function, so a fast motion
// never steps over a thin box and the side that is met first is the side reported.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/CapsuleShape.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/OrientedBox.h"

namespace grim {

class CapsuleBoxTest {
public:
    // A capsule this close to the box (beyond its radius) still touches it.
    static constexpr float TouchTolerance = 1e-4f;

    CapsuleBoxTest(const OrientedBox& iBox, const CapsuleShape& iCapsule);

    float radius() const { return mCapsule.radius; }
    // Distance from the capsule's axis, moved by iOffset (world), to the box: below the radius the two
    // overlap.
    float AxisDistance(const glm::vec3& iOffset) const;
    // The first fraction (0..1) of iMotion at which the moving capsule touches the box; 0 when it
    // touches already, none when it never does.
    std::optional<float> FirstTouch(const glm::vec3& iMotion) const;
    // The contact of the capsule moved by iOffset: the point on the box and the normal out of the box
    // towards the capsule. When the axis is inside the box, the face it is least deep behind.
    ContactPoint ContactAt(const glm::vec3& iOffset) const;
    // How far the capsule moved by iOffset must rise along world y to clear the box (0 when clear).
    float LiftToClear(const glm::vec3& iOffset) const;

private:
    float LocalDistance(const glm::vec3& iLocalStart) const;

    OrientedBox mBox;
    CapsuleShape mCapsule;
    glm::vec3 mLocalA;
    glm::vec3 mLocalAlong;
};

}  // namespace grim
