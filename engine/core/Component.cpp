/*
 * Links a component to its object and scene, and keeps OnEnable and OnDisable paired. SetEnabled
 * compares the effective state with mEnableHookRan, so a hook runs only when the two differ.
 */
#include "engine/core/Component.h"

#include "engine/core/DeadRefError.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

SceneObject& Component::sceneObject() const {
    if (!mSceneObject) throw DeadRefError("component without a scene object");
    return *mSceneObject;
}

Transform& Component::transform() const { return sceneObject().transform(); }

bool Component::isActiveAndEnabled() const {
    return mEnabled && IsAlive() && mSceneObject && mSceneObject->scene() && mSceneObject->activeInHierarchy();
}

// Without a scene only the flag changes. Under an inactive object, enabling runs no hook either,
// because the effective state stays false.
void Component::SetEnabled(bool iEnabled) {
    if (mEnabled == iEnabled) return;
    mEnabled = iEnabled;
    if (!mSceneObject || !mSceneObject->scene() || !IsAlive()) return;
    const bool active = isActiveAndEnabled();
    if (active && !mEnableHookRan) {
        RunEnableHook();
    } else if (!active && mEnableHookRan) {
        RunDisableHook();
    }
}

void Component::RunEnableHook() {
    // Set before the hook runs, so an OnEnable that calls SetEnabled(false) sees it and runs
    // OnDisable at once, nested inside.
    mEnableHookRan = true;
    if (Scene* scene = mSceneObject ? mSceneObject->scene() : nullptr) scene->JoinHookLists(*this);
    HookGuard::Run([this] { OnEnable(); });
}

void Component::RunDisableHook() {
    mEnableHookRan = false;
    if (Scene* scene = mSceneObject ? mSceneObject->scene() : nullptr) scene->LeaveHookLists(*this);
    HookGuard::Run([this] { OnDisable(); });
}

std::string Component::Describe() const {
    return mSceneObject ? "component of '" + mSceneObject->name() + "'" : "component";
}

}  // namespace grim

namespace grim {

// Does nothing for a component that has no object or whose object is in no scene.
void Component::Destroy() {
    if (mSceneObject && mSceneObject->scene()) mSceneObject->scene()->Destroy(*this);
}

}  // namespace grim
