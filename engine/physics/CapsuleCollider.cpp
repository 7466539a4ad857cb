/*
 * Derives the world capsule from local measures and the transform when it is asked for, and keeps
 * it until the transform's revision changes. The setters and VisitFields only drop the kept shape,
 * and bounds are taken from the same shape. Unlike a box, a capsule does not tell the physics
 * world about changes, since the sweep asks for its shape at each step.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace grim {

CapsuleCollider::CapsuleCollider(const CapsuleCollider& iOther)
    : ComponentOf<CapsuleCollider, Collider>(iOther),
      mCenter(iOther.mCenter),
      mRadius(iOther.mRadius),
      mHeight(iOther.mHeight) {}

void CapsuleCollider::SetCenter(const glm::vec3& iCenter) {
    mCenter = iCenter;
    mPosed = false;
}

// A negative radius is stored as 0, which leaves a bare axis.
void CapsuleCollider::SetRadius(float iRadius) {
    mRadius = iRadius < 0.0f ? 0.0f : iRadius;
    mPosed = false;
}

void CapsuleCollider::SetHeight(float iHeight) {
    mHeight = iHeight < 0.0f ? 0.0f : iHeight;
    mPosed = false;
}

const CapsuleShape& CapsuleCollider::worldShape() const {
    const Transform& pose = transform();
    if (mPosed && mPosedRevision == pose.worldRevision()) return mWorldShape;
    const glm::vec3 scale = glm::abs(pose.lossyScale());
    const float radius = mRadius * std::max(scale.x, scale.z);
    // The caps are part of the height: height 2 and radius 0.5 at scale 1 leave 0.5 on each side
    // of the centre. At y scale 0.25 the result would be -0.25, so it is held at 0 and the shape
    // is a sphere.
    const float halfAxis = std::max(mHeight * scale.y * 0.5f - radius, 0.0f);
    // Reading the matrix leaves the transform clean, so any later change goes past this revision.
    const glm::vec3 center = pose.TransformPoint(mCenter);
    const glm::vec3 up = pose.TransformDirection({0.0f, 1.0f, 0.0f});
    mWorldShape = CapsuleShape{center - up * halfAxis, center + up * halfAxis, radius};
    mPosedRevision = pose.worldRevision();
    mPosed = true;
    return mWorldShape;
}

Bounds CapsuleCollider::bounds() const { return worldShape().WorldBounds(); }

void CapsuleCollider::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("center", mCenter);
    ioVisitor.Field("radius", mRadius);
    ioVisitor.Field("height", mHeight);
    // A visitor may write the fields (templates, debug panels).
    mPosed = false;
}

}  // namespace grim
