// The base of every component: behaviour attached to a scene object. The engine calls the hooks
// (creation, enable, disable, start, per-frame, destroy); a component that wants the per-frame hook
// says so with WantsUpdate. Concrete types derive through ComponentOf, which gives them cloning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace grim {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has not started.
    Component(const Component& iOther) : Object(iOther), mEnabled(iOther.mEnabled) {}
    Component& operator=(const Component&) = delete;

    SceneObject& sceneObject() const;
    Transform& transform() const;
    bool HasSceneObject() const { return mSceneObject != nullptr; }

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    bool isActiveAndEnabled() const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void VisitFields(FieldVisitor&) {}
    virtual bool WantsUpdate() const { return false; }
    std::string Describe() const override;
    // Destroys this component through its object's scene.
    void Destroy();

    // Hooks, called by the engine inside its guard.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    template <typename T>
    Ref<T> GetComponent() const;
    template <typename T>
    Ref<T> GetComponentInChildren(bool iIncludeInactive = false) const;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* mSceneObject = nullptr;
    bool mEnabled = true;
    bool mStarted = false;
    // Whether OnEnable ran last (so OnDisable pairs with it).
    bool mEnableHookRan = false;
    size_t mSceneSlot = 0;
};

template <typename T, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace grim
