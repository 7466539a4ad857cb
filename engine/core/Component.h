// The base of every component: behaviour attached to a scene object. The engine calls the hooks
// (creation, enable, disable, start, per-frame, destroy); start and per-frame hooks run for the
// types that override them. Concrete types derive through ComponentOf, which gives them cloning and
// their type constant; abstract bases between derive through AbstractComponentOf.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SlotList.h"

namespace grim {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has not started.
    Component(const Component& iOther) : Object(iOther), mType(iOther.mType), mEnabled(iOther.mEnabled) {}
    Component& operator=(const Component&) = delete;

    using TypeSelf = Component;
    static constexpr ComponentType StaticType{nullptr, nullptr, 0, false, false};
    // Whether this class or a base names mix-in interfaces; a type-level fact, because comparing the
    // type constants' addresses is not a constant expression in every build (the sanitizers').
    static constexpr bool DeclaresMixIns = false;
    const ComponentType& type() const { return *mType; }
    // T is a component class or a mix-in interface the component's class declares.
    template <typename T>
    bool IsA() const {
        return As<T>() != nullptr;
    }
    template <typename T>
    T* As() {
        if constexpr (std::is_base_of_v<Component, T>) {
            static_assert(std::is_same_v<typename T::TypeSelf, T>, "derive through ComponentOf or AbstractComponentOf");
            return mType->IsA(T::StaticType) ? static_cast<T*>(this) : nullptr;
        } else {
            return static_cast<T*>(mType->FindInterface(&InterfaceId<T>, *this));
        }
    }
    template <typename T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

    SceneObject& sceneObject() const;
    Transform& transform() const;
    bool HasSceneObject() const { return mSceneObject != nullptr; }

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    bool isActiveAndEnabled() const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void VisitFields(FieldVisitor&) {}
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

protected:
    // Set by each ComponentOf level's constructor, so the most derived class's stays.
    const ComponentType* mType = &StaticType;

private:
    friend class SceneObject;
    friend class Scene;
    // OnEnable or OnDisable with the scene's hook lists kept in step (joined before the hook runs, so a
    // hook that disables the component again leaves them).
    void RunEnableHook();
    void RunDisableHook();

    SceneObject* mSceneObject = nullptr;
    bool mEnabled = true;
    bool mStarted = false;
    // Whether OnEnable ran last (so OnDisable pairs with it).
    bool mEnableHookRan = false;
    // Places in the scene's lists (start, update, a tracked type's).
    size_t mStartSlot = SlotList<Component>::NoSlot;
    size_t mUpdateSlot = SlotList<Component>::NoSlot;
    size_t mTrackedSlot = SlotList<Component>::NoSlot;
};

// An abstract component base (a renderer, a collider): its own type constant, linked to Base's, and
// the mix-in interfaces it implements.
template <typename T, typename Base = Component, typename... Interfaces>
class AbstractComponentOf : public Base, public Interfaces... {
    static_assert(std::is_same_v<typename Base::TypeSelf, Base>, "derive through ComponentOf or AbstractComponentOf");

    template <typename I>
    static void* CastTo(Component& iComponent) {
        return static_cast<I*>(&static_cast<T&>(iComponent));
    }
    // Deduces the class that declares the hook, so an overload with parameters is passed over.
    template <typename C>
    static constexpr bool Overrides(void (C::*)()) {
        return !std::is_same_v<C, Component>;
    }

public:
    using TypeSelf = T;
    static constexpr std::array<ComponentInterface, sizeof...(Interfaces)> StaticInterfaces{
        ComponentInterface{&InterfaceId<Interfaces>, &CastTo<Interfaces>}...};
    static constexpr ComponentType StaticType{&Base::StaticType, StaticInterfaces.data(), sizeof...(Interfaces),
                                              Overrides(&T::Start), Overrides(&T::Update)};
    static constexpr bool DeclaresMixIns = sizeof...(Interfaces) > 0 || Base::DeclaresMixIns;
};

template <typename T, typename Base = Component, typename... Interfaces>
class ComponentOf : public AbstractComponentOf<T, Base, Interfaces...> {
public:
    ComponentOf() {
        static_assert(!std::is_base_of_v<MixIn, T> || ComponentOf::DeclaresMixIns,
                      "name the mix-in interfaces among ComponentOf's arguments");
        this->mType = &ComponentOf::StaticType;
    }
    ComponentOf(const ComponentOf& iOther) : AbstractComponentOf<T, Base, Interfaces...>(iOther) {
        this->mType = &ComponentOf::StaticType;
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace grim
