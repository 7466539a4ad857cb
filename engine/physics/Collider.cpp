#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace grim {

glm::vec3 Collider::ClosestPointOnBounds(const glm::vec3& iPosition) const {
    const Bounds box = bounds();
    return glm::clamp(iPosition, box.min(), box.max());
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Ref<Rigidbody> body = t->sceneObject().GetComponent<Rigidbody>()) return body;
    }
    return {};
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace grim
