// The record of a contact that began, handed to the body's collision listeners: the other object and
// its collider, the body's own collider, and the contact points (one per contact here).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactPoint.h"

namespace grim {

class Collider;

struct Collision {
    // The other object (the one the body ran into).
    Ref<SceneObject> sceneObject;
    Ref<Collider> collider;
    Ref<Collider> thisCollider;
    std::vector<ContactPoint> contacts;
};

}  // namespace grim
