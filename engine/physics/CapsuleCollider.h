// A capsule collider standing along its object's local y axis: centre, radius and total height (caps
// included) in local units, posed and scaled by the transform. Capsules on rigid bodies are what
// moves into boxes and raises contacts (the runner's body).
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Collider.h"

namespace grim {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    const glm::vec3& center() const { return mCenter; }
    void SetCenter(const glm::vec3& iCenter) { mCenter = iCenter; }
    float radius() const { return mRadius; }
    void SetRadius(float iRadius) { mRadius = iRadius < 0.0f ? 0.0f : iRadius; }
    float height() const { return mHeight; }
    void SetHeight(float iHeight) { mHeight = iHeight < 0.0f ? 0.0f : iHeight; }

    // The radius scales with the larger of the x and z scales, the height with the y scale.
    CapsuleShape worldShape() const;
    Bounds bounds() const override;

    void VisitFields(FieldVisitor& ioVisitor) override;

private:
    glm::vec3 mCenter{0.0f};
    float mRadius = 0.5f;
    float mHeight = 2.0f;
};

}  // namespace grim
