#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace grim {

CapsuleShape CapsuleCollider::worldShape() const {
    const Transform& pose = transform();
    const glm::vec3 scale = glm::abs(pose.lossyScale());
    const float radius = mRadius * std::max(scale.x, scale.z);
    const float halfAxis = std::max(mHeight * scale.y * 0.5f - radius, 0.0f);
    const glm::vec3 center = pose.TransformPoint(mCenter);
    const glm::vec3 up = pose.TransformDirection({0.0f, 1.0f, 0.0f});
    return CapsuleShape{center - up * halfAxis, center + up * halfAxis, radius};
}

Bounds CapsuleCollider::bounds() const { return worldShape().WorldBounds(); }

void CapsuleCollider::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("center", mCenter);
    ioVisitor.Field("radius", mRadius);
    ioVisitor.Field("height", mHeight);
}

}  // namespace grim
