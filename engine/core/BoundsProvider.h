// Something on a scene object that knows the local bounds of what the object shows (a mesh filter
// implements it). A box collider added to the object asks it, so it fits the mesh without the physics
// knowing about meshes. An implementing component names it among its ComponentOf arguments.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/ComponentType.h"

namespace grim {

class BoundsProvider : public MixIn {
public:
    virtual ~BoundsProvider() = default;
    // The bounds in the object's own space; false when there is nothing to measure (no mesh).
    virtual bool TryGetLocalBounds(Bounds& outBounds) const = 0;
};

}  // namespace grim
