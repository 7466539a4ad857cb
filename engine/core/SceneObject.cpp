/*
 * Ties an object's components, active state and place in the hierarchy together. AddComponent goes
 * through Attach, which takes ownership and, inside a scene, runs Awake and then the enable hook.
 * SetActive, a new parent and CreateInertChild all lead to RefreshActive, which recomputes the
 * cached active flag and carries a change down to components and children. Hooks may alter the
 * object during that walk, so it goes by index and watches the removal counters.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace grim {

// The transform is an ordinary component but is linked by hand here, so mTransform is set before
// anything else can ask for it.
SceneObject::SceneObject(std::string iName) : mName(std::move(iName)) {
    auto transform = std::make_unique<Transform>();
    mTransform = transform.get();
    transform->mSceneObject = this;
    // Most objects carry a few components: room for them at once, not a new block at each growth.
    mComponents.reserve(4);
    mComponents.push_back(std::move(transform));
}

// Members go in reverse order of declaration: inert children are freed first, while the transform
// they point to as parent still exists.
SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int iLayer) {
    if (iLayer < 0 || iLayer > 31) throw ArgumentOutOfRangeError("iLayer", std::to_string(iLayer));
    if (mLayer == iLayer) return;
    mLayer = iLayer;
    // Watchers hear of a layer change through the same callback as a move.
    mTransform->TellWatchers();
}

void SceneObject::SetLayerRecursively(int iLayer) {
    // The range check comes first, so a bad layer throws before any object in the hierarchy has
    // changed.
    SetLayer(iLayer);
    for (Transform* child : mTransform->children()) child->sceneObject().SetLayerRecursively(iLayer);
}

void SceneObject::SetActive(bool iActive) {
    if (mActiveSelf == iActive) return;
    mActiveSelf = iActive;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    const Transform* parent = mTransform->parent();
    // A destroyed object counts as inactive whatever its own flag says. An object switched on
    // under an inactive parent stays inactive until the parent's refresh reaches it.
    const bool active = IsAlive() && mActiveSelf && (!parent || parent->sceneObject().mActiveInHierarchy);
    if (active == mActiveInHierarchy) return;
    // Stored before any hook or child runs: children read this flag from their parent, and a
    // nested refresh compares against it.
    mActiveInHierarchy = active;
    // Both walks restart after a hook removed something; a restart is cheap because every step is
    // idempotent (a component whose hook already ran, a child already refreshed, is passed over).
    if (mScene) {
        size_t removals = mComponentRemovals;
        for (size_t i = 0; i < mComponents.size(); ++i) {
            // A hook flipped this object again: that nested refresh has done the rest.
            if (mActiveInHierarchy != active) return;
            Component& component = *mComponents[i];
            if (!component.IsAlive() || !component.mEnabled) continue;
            if (active && !component.mEnableHookRan) {
                component.RunEnableHook();
            } else if (!active && component.mEnableHookRan) {
                component.RunDisableHook();
            }
            if (removals != mComponentRemovals) {
                removals = mComponentRemovals;
                // The loop's increment wraps this to 0, so the walk starts over.
                i = static_cast<size_t>(-1);
            }
        }
    }
    const std::vector<Transform*>& children = mTransform->mChildren;
    size_t removals = mTransform->mChildRemovals;
    for (size_t i = 0; i < children.size(); ++i) {
        if (mActiveInHierarchy != active) return;
        children[i]->sceneObject().RefreshActive();
        if (removals != mTransform->mChildRemovals) {
            removals = mTransform->mChildRemovals;
            i = static_cast<size_t>(-1);
        }
    }
}

// Attach reads through the pointer, so it must not be null. The handle may already read as gone on
// return, for instance when Awake destroyed the component.
Ref<Component> SceneObject::AddComponent(std::unique_ptr<Component> iComponent) {
    Component* raw = iComponent.get();
    Attach(std::move(iComponent), true);
    return Ref<Component>(raw);
}

void SceneObject::Attach(std::unique_ptr<Component> iComponent, bool iRunHooks) {
    Component* component = iComponent.get();
    component->mSceneObject = this;
    mComponents.push_back(std::move(iComponent));
    if (!mScene) return;
    // An object on its way out takes the component with it: no hooks, never registered (the scene
    // would keep a pointer past the object's memory), and its handles read as gone.
    if (!IsAlive() || mDestroying) {
        component->MarkDead();
        return;
    }
    ++mScene->mStructureRevision;
    if (!iRunHooks) return;
    HookGuard::Run([component] { component->Awake(); });
    // Awake may have destroyed the component, or switched the object off and on so that the enable
    // hook already ran; each condition is therefore read after it.
    if (component->IsAlive() && component->isActiveAndEnabled() && !component->mEnableHookRan) component->RunEnableHook();
}

void SceneObject::RemoveComponent(Component* iComponent) {
    for (auto it = mComponents.begin(); it != mComponents.end(); ++it) {
        if (it->get() == iComponent) {
            // The scene takes the component over, so one removed from inside its own hook is not
            // deleted under the running code. Without a scene the erase frees it at once.
            if (mScene) mScene->mDestroyedComponents.push_back(std::move(*it));
            mComponents.erase(it);
            ++mComponentRemovals;
            if (mScene) ++mScene->mStructureRevision;
            return;
        }
    }
}

// True means carry on, also for a skipped object; false ends the whole search. Skipping an
// inactive object skips its subtree, whose objects are inactive too.
bool SceneObject::VisitHierarchy(bool iIncludeInactive, const std::function<bool(const SceneObject&)>& iVisit) const {
    if (!IsAlive()) return true;
    if (!iIncludeInactive && !activeInHierarchy()) return true;
    if (!iVisit(*this)) return false;
    for (Transform* child : mTransform->children()) {
        if (!child->sceneObject().VisitHierarchy(iIncludeInactive, iVisit)) return false;
    }
    return true;
}

}  // namespace grim

namespace grim {

void SceneObject::Destroy() {
    if (mScene) mScene->Destroy(*this);
}

SceneObject* SceneObject::FindChildLogged(const std::string& iPath) const {
    Transform* child = mTransform->Find(iPath);
    if (!child) LogMissingChild(iPath, " is missing");
    return child ? &child->sceneObject() : nullptr;
}

void SceneObject::LogMissingChild(const std::string& iPath, const char* iWhat) const {
    Log::Error("SceneObject: child \"" + iPath + "\" of '" + mName + "'" + iWhat);
}

SceneObject& SceneObject::CreateInertChild(const std::string& iName) {
    auto child = std::make_unique<SceneObject>(iName);
    SceneObject& raw = *child;
    raw.mTransform->mParent = mTransform;
    mTransform->mChildren.push_back(raw.mTransform);
    // Takes on the parent's state: under an inactive parent the child's cached flag turns false.
    // No hooks run, as the child has no scene.
    raw.RefreshActive();
    mInertChildren.push_back(std::move(child));
    return raw;
}

}  // namespace grim
