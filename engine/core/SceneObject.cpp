#include "engine/core/SceneObject.h"

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace grim {

SceneObject::SceneObject(std::string iName) : mName(std::move(iName)) {
    auto transform = std::make_unique<Transform>();
    mTransform = transform.get();
    transform->mSceneObject = this;
    mComponents.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int iLayer) {
    if (iLayer < 0 || iLayer > 31) throw ArgumentOutOfRangeError("iLayer", std::to_string(iLayer));
    mLayer = iLayer;
}

void SceneObject::SetLayerRecursively(int iLayer) {
    SetLayer(iLayer);
    for (Transform* child : mTransform->children()) child->sceneObject().SetLayerRecursively(iLayer);
}

bool SceneObject::activeInHierarchy() const {
    if (!IsAlive()) return false;
    for (const Transform* t = mTransform; t; t = t->parent()) {
        if (!t->sceneObject().mActiveSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool iActive) {
    if (mActiveSelf == iActive) return;
    const bool wasActive = activeInHierarchy();
    mActiveSelf = iActive;
    RefreshActive(wasActive);
}

void SceneObject::RefreshActive(bool iWasActive) {
    if (!mScene || !IsAlive()) return;
    const bool active = activeInHierarchy();
    if (active == iWasActive) return;
    // Snapshot: hooks may add or remove components.
    std::vector<Component*> components;
    for (auto& component : mComponents) components.push_back(component.get());
    for (Component* component : components) {
        if (!component->IsAlive() || !component->mEnabled) continue;
        if (active && !component->mEnableHookRan) {
            component->mEnableHookRan = true;
            HookGuard::Run([component] { component->OnEnable(); });
        } else if (!active && component->mEnableHookRan) {
            component->mEnableHookRan = false;
            HookGuard::Run([component] { component->OnDisable(); });
        }
    }
    std::vector<Transform*> children = mTransform->children();
    for (Transform* child : children) {
        SceneObject& object = child->sceneObject();
        // A child's own flag off keeps it inactive either way.
        if (object.mActiveSelf) object.RefreshActive(iWasActive);
    }
}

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
    mScene->RegisterComponent(*component);
    if (!iRunHooks) return;
    HookGuard::Run([component] { component->Awake(); });
    if (component->IsAlive() && component->isActiveAndEnabled() && !component->mEnableHookRan) {
        component->mEnableHookRan = true;
        HookGuard::Run([component] { component->OnEnable(); });
    }
}

void SceneObject::RemoveComponent(Component* iComponent) {
    for (auto it = mComponents.begin(); it != mComponents.end(); ++it) {
        if (it->get() == iComponent) {
            if (mScene) mScene->mDestroyedComponents.push_back(std::move(*it));
            mComponents.erase(it);
            return;
        }
    }
}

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

SceneObject& SceneObject::CreateInertChild(const std::string& iName) {
    auto child = std::make_unique<SceneObject>(iName);
    SceneObject& raw = *child;
    raw.mTransform->mParent = mTransform;
    mTransform->mChildren.push_back(raw.mTransform);
    mInertChildren.push_back(std::move(child));
    return raw;
}

}  // namespace grim
