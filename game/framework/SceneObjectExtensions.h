// Small helpers for building and tearing down scene objects, used by every subsystem that makes its
// own objects: children that take their parent's layer, re-parenting, layers of whole hierarchies
// and destroying through handles that may already be gone.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace grim {

class SceneObjectExtensions {
public:
    // A new object; when iRoot lives, its child at local position zero on its layer, else at the
    // scene root.
    static Ref<SceneObject> CreateChild(const Ref<SceneObject>& iRoot, const std::string& iName);
    // Parents iObject to iTarget at local position zero (its local rotation and scale kept) and
    // gives it iTarget's layer (the object's own, not its children's).
    static void SetChildOf(SceneObject& iObject, SceneObject& iTarget);
    // The layer of the object and of all its descendants.
    static void SetHierarchyLayer(SceneObject& iTarget, int iLayer);
    // Destroys the object when the handle still holds one.
    static void NullCheckDestroy(const Ref<SceneObject>& iTarget);
    // Destroys the object; a dead or empty handle throws DeadRefError.
    static void Destroy(const Ref<SceneObject>& iTarget);
};

}  // namespace grim
