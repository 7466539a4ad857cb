/*
 * Puts the rigid body and the two concrete collider types in the registry under their class names;
 * the abstract Collider has no entry.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace grim {

void RegisterPhysicsComponents(ComponentRegistry& ioRegistry) {
    ioRegistry.Register<Rigidbody>("Rigidbody");
    ioRegistry.Register<BoxCollider>("BoxCollider");
    ioRegistry.Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace grim
