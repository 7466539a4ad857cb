// A capsule collider standing along its object's local y axis: centre, radius and total height (caps
// included) in local units, posed and scaled by the transform. Capsules on rigid bodies are what
// moves into boxes and raises contacts (the runner's body). Its world shape is kept until its
// transform or its own measures change.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Collider.h"

namespace grim {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    // A copy poses its own shape.
    CapsuleCollider(const CapsuleCollider& iOther);

    const glm::vec3& center() const { return mCenter; }
    void SetCenter(const glm::vec3& iCenter);
    float radius() const { return mRadius; }
    void SetRadius(float iRadius);
    float height() const { return mHeight; }
    void SetHeight(float iHeight);

    // The radius scales with the larger of the x and z scales, the height with the y scale.
    const CapsuleShape& worldShape() const;
    Bounds bounds() const override;

    void VisitFields(FieldVisitor& ioVisitor) override;

private:
    glm::vec3 mCenter{0.0f};
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    // The world shape as of the transform's mPosedRevision.
    mutable CapsuleShape mWorldShape;
    mutable uint64_t mPosedRevision = 0;
    mutable bool mPosed = false;
};

}  // namespace grim
