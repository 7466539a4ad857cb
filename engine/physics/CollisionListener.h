// How contacts reach the game: a component on a body's object that implements this hears every
// contact that begins between the body's colliders and another collider. The physics step raises
// them after all bodies have moved, inside the engine's guard, on enabled listeners only. A listener
// names it among its ComponentOf arguments.
#pragma once

#include "engine/core/ComponentType.h"
#include "engine/physics/Collision.h"

namespace grim {

class CollisionListener : public MixIn {
public:
    virtual ~CollisionListener() = default;
    // Once per contact: again only after the two separated, or after either collider was disabled,
    // deactivated or destroyed.
    virtual void OnCollisionEnter(const Collision& iCollision) = 0;
};

}  // namespace grim
