// A named object of the scene with a transform, a layer, an active flag and components. The scene
// owns it; everything else holds a Ref. An object outside any scene is inert (a template): its
// hooks never run and it is only copied.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grim {

class Scene;
class Transform;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string iName = "New Game Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return mName; }
    void SetName(const std::string& iName) { mName = iName; }
    int layer() const { return mLayer; }
    // Layers run 0..31; anything else throws ArgumentOutOfRangeError.
    void SetLayer(int iLayer);
    void SetLayerRecursively(int iLayer);

    bool activeSelf() const { return mActiveSelf; }
    // Kept up to date as flags and parents change, so reading it never walks to the root.
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool iActive);

    Transform& transform() const { return *mTransform; }
    // Null for an inert object.
    Scene* scene() const { return mScene; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(this); }
    std::string Describe() const override { return "scene object '" + mName + "'"; }

    template <typename T, typename... Args>
    Ref<T> AddComponent(Args&&... iArgs) {
        auto component = std::make_unique<T>(std::forward<Args>(iArgs)...);
        T* raw = component.get();
        Attach(std::move(component), true);
        return Ref<T>(raw);
    }
    Ref<Component> AddComponent(std::unique_ptr<Component> iComponent);

    template <typename T>
    Ref<T> GetComponent() const {
        for (const auto& component : mComponents) {
            if (T* typed = component->template As<T>(); typed && component->IsAlive()) return Ref<T>(typed);
        }
        return {};
    }
    template <typename T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& component : mComponents) {
            if (T* typed = component->template As<T>(); typed && component->IsAlive()) found.emplace_back(typed);
        }
        return found;
    }
    template <typename T>
    Ref<T> GetOrAddComponent() {
        if (Ref<T> found = GetComponent<T>()) return found;
        return AddComponent<T>();
    }
    // Depth first, this object first; inactive objects only with iIncludeInactive.
    template <typename T>
    Ref<T> GetComponentInChildren(bool iIncludeInactive = false) const {
        Ref<T> found;
        VisitHierarchy(iIncludeInactive, [&](const SceneObject& iObject) {
            found = iObject.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool iIncludeInactive = false) const {
        std::vector<Ref<T>> found;
        VisitHierarchy(iIncludeInactive, [&](const SceneObject& iObject) {
            for (auto& component : iObject.GetComponents<T>()) found.push_back(component);
            return true;
        });
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // The descendant at a path of names ("Frame/Label") as a handle: the object itself, or its first
    // component of type T. A missing one is logged with this object's name and the path, and gives an
    // empty handle.
    template <typename T = SceneObject>
    Ref<T> FindChild(const std::string& iPath) const {
        SceneObject* child = FindChildLogged(iPath);
        if (!child) return {};
        if constexpr (std::is_same_v<T, SceneObject>) {
            return child->ref();
        } else {
            Ref<T> found = child->GetComponent<T>();
            if (!found) LogMissingChild(iPath, " has no component of the type asked for");
            return found;
        }
    }

    // Destroys this object through its scene (nothing for an inert object).
    void Destroy();
    // Builds an inert child under an inert object (templates are assembled this way).
    SceneObject& CreateInertChild(const std::string& iName);

private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    void Attach(std::unique_ptr<Component> iComponent, bool iRunHooks);
    SceneObject* FindChildLogged(const std::string& iPath) const;
    void LogMissingChild(const std::string& iPath, const char* iWhat) const;
    // Calls iVisit on this object and its descendants depth first until it returns false.
    bool VisitHierarchy(bool iIncludeInactive, const std::function<bool(const SceneObject&)>& iVisit) const;
    // Recomputes activeInHierarchy from the parent's and, where it changed, runs the enable or disable
    // hooks down the hierarchy (without copying lists: hooks may add, remove or re-parent).
    void RefreshActive();
    void RemoveComponent(Component* iComponent);

    std::string mName;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    Scene* mScene = nullptr;
    size_t mSceneIndex = 0;
    size_t mRootSlot = SlotList<SceneObject>::NoSlot;
    // Counts removals from mComponents, so a walk over it can tell that a hook removed one.
    size_t mComponentRemovals = 0;
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;
    // An inert object owns its children; a live one leaves that to the scene.
    std::vector<std::unique_ptr<SceneObject>> mInertChildren;
};

template <typename T>
Ref<T> Component::GetComponent() const {
    return sceneObject().GetComponent<T>();
}

template <typename T>
Ref<T> Component::GetComponentInChildren(bool iIncludeInactive) const {
    return sceneObject().GetComponentInChildren<T>(iIncludeInactive);
}

}  // namespace grim
