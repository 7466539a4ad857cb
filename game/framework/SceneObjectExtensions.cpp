/*
 * Builds and tears down objects in the current engine's scene; CreateChild relies on SetChildOf,
 * so a new child and a re-parented object end up placed and layered alike.
 */
#include "game/framework/SceneObjectExtensions.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace grim {

Ref<SceneObject> SceneObjectExtensions::CreateChild(const Ref<SceneObject>& iRoot, const std::string& iName) {
    Ref<SceneObject> child = Engine::Current().scene().CreateObject(iName);
    if (SceneObject* root = iRoot.get()) SetChildOf(*child, *root);
    return child;
}

void SceneObjectExtensions::SetChildOf(SceneObject& iObject, SceneObject& iTarget) {
    // Passing false leaves the local values alone instead of recomputing them to hold the world
    // pose; the position is then zeroed explicitly.
    iObject.transform().SetParent(&iTarget.transform(), false);
    iObject.transform().SetLocalPosition(glm::vec3(0.0f));
    iObject.SetLayer(iTarget.layer());
}

void SceneObjectExtensions::SetHierarchyLayer(SceneObject& iTarget, int iLayer) { iTarget.SetLayerRecursively(iLayer); }

void SceneObjectExtensions::NullCheckDestroy(const Ref<SceneObject>& iTarget) {
    if (SceneObject* target = iTarget.get()) target->Destroy();
}

void SceneObjectExtensions::Destroy(const Ref<SceneObject>& iTarget) { iTarget->Destroy(); }

}  // namespace grim
