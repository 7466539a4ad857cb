#include "engine/physics/BoxCollider.h"

#include "engine/core/BoundsProvider.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

BoxCollider::BoxCollider(const BoxCollider& iOther)
    : ComponentOf<BoxCollider, Collider>(iOther), mCenter(iOther.mCenter), mSize(iOther.mSize), mFitsMesh(false) {}

void BoxCollider::Awake() {
    if (!mFitsMesh) return;
    mFitsMesh = false;
    for (const auto& component : sceneObject().components()) {
        const auto* provider = dynamic_cast<const BoundsProvider*>(component.get());
        Bounds local;
        if (provider && component->IsAlive() && provider->TryGetLocalBounds(local)) {
            mCenter = local.center;
            mSize = local.size();
            return;
        }
    }
}

OrientedBox BoxCollider::worldBox() const {
    const Transform& pose = transform();
    return OrientedBox{pose.TransformPoint(mCenter), pose.rotation(), glm::abs(mSize * pose.lossyScale()) * 0.5f};
}

Bounds BoxCollider::bounds() const { return worldBox().WorldBounds(); }

bool BoxCollider::Raycast(const Ray& iRay, RaycastHit& outHit, float iMaxDistance) const {
    if (!enabled() || !IsAlive() || !sceneObject().activeInHierarchy()) return false;
    return worldBox().Raycast(iRay, iMaxDistance, outHit);
}

void BoxCollider::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("center", mCenter);
    ioVisitor.Field("size", mSize);
}

}  // namespace grim
