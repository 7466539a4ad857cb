#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace grim {

glm::vec3 Collider::ClosestPointOnBounds(const glm::vec3& iPosition) const {
    const Bounds box = bounds();
    return glm::clamp(iPosition, box.min(), box.max());
}

const Ref<Rigidbody>& Collider::attachedRigidbody() const {
    const Scene* scene = sceneObject().scene();
    // A known body that has been destroyed may leave an ancestor's body in its place.
    const bool bodyGone = mBody.rawTarget() && !mBody;
    if (scene && mBodyKnown && mBodyRevision == scene->structureRevision() && !bodyGone) return mBody;
    mBody.Reset();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Ref<Rigidbody> body = t->sceneObject().GetComponent<Rigidbody>()) {
            mBody = body;
            break;
        }
    }
    // An inert object (a template) belongs to no scene that could say when to look again.
    mBodyKnown = scene != nullptr;
    if (scene) mBodyRevision = scene->structureRevision();
    return mBody;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (mWorld) mWorld->Remove(*this);
}

}  // namespace grim
