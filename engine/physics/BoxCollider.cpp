/*
 * Works out a box's place in the world only when someone asks for it, and tells the physics world
 * when to look again. A changed centre or size goes through ShapeChanged, which drops the kept box
 * and queues a restate. A moved transform only queues the restate, because Refresh notices the new
 * revision by itself. The world box, its bounds and the ray test are all read through Refresh.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/BoundsProvider.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace grim {

// The world it joined, its entry there and the kept pose are not copied, so a copy belongs to no
// world until it is added itself.
BoxCollider::BoxCollider(const BoxCollider& iOther)
    : ComponentOf<BoxCollider, Collider>(iOther),
      Transform::Watcher(),
      mCenter(iOther.mCenter),
      mSize(iOther.mSize),
      mFitsMesh(false) {}

// The first live component that gives bounds wins. The flag is cleared before the search, so a
// second Awake never overwrites a size set since; without such a component the box keeps the size
// it has.
void BoxCollider::Awake() {
    if (!mFitsMesh) return;
    mFitsMesh = false;
    for (const auto& component : sceneObject().components()) {
        const auto* provider = component->As<BoundsProvider>();
        Bounds local;
        if (provider && component->IsAlive() && provider->TryGetLocalBounds(local)) {
            mCenter = local.center;
            mSize = local.size();
            ShapeChanged();
            return;
        }
    }
}

void BoxCollider::SetCenter(const glm::vec3& iCenter) {
    mCenter = iCenter;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& iSize) {
    mSize = iSize;
    ShapeChanged();
}

void BoxCollider::ShapeChanged() {
    mPosed = false;
    OnPlacementChanged();
}

void BoxCollider::OnPlacementChanged() {
    if (mWorld) mWorld->Restate(*this);
}

// The scale's sign is dropped: a size of 2 at scale -3 gives a half extent of 3, as at scale 3.
void BoxCollider::Refresh() const {
    const Transform& pose = transform();
    if (mPosed && mPosedRevision == pose.worldRevision()) return;
    // Reading the matrix leaves the transform clean, so any later change goes past this revision.
    mWorldBox = OrientedBox{pose.TransformPoint(mCenter), pose.rotation(), glm::abs(mSize * pose.lossyScale()) * 0.5f};
    mWorldBounds = mWorldBox.WorldBounds();
    mPosedRevision = pose.worldRevision();
    mPosed = true;
}

const OrientedBox& BoxCollider::worldBox() const {
    Refresh();
    return mWorldBox;
}

const Bounds& BoxCollider::worldBounds() const {
    Refresh();
    return mWorldBounds;
}

Bounds BoxCollider::bounds() const { return worldBounds(); }

bool BoxCollider::Raycast(const Ray& iRay, RaycastHit& outHit, float iMaxDistance) const {
    if (!enabled() || !IsAlive() || !sceneObject().activeInHierarchy()) return false;
    return worldBox().Raycast(iRay, iMaxDistance, outHit);
}

void BoxCollider::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("center", mCenter);
    ioVisitor.Field("size", mSize);
    // A visitor may write the fields (templates, debug panels).
    ShapeChanged();
}

}  // namespace grim
