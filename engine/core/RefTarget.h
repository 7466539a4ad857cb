// What a handle field may point to: any object, a scene object, or a component of one class or of
// any class derived from it (a field of a base type, such as a renderer, takes every kind of it).
// Templates resolve their references through it.
#pragma once

#include <type_traits>

#include "engine/core/ComponentType.h"

namespace grim {

class Component;
class SceneObject;

struct RefTarget {
    enum class Kind { AnyObject, SceneObject, Component };
    Kind kind = Kind::AnyObject;
    // The component class, for Kind::Component.
    const ComponentType* component = nullptr;

    template <typename T>
    static RefTarget Of() {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return {Kind::SceneObject, nullptr};
        } else if constexpr (std::is_base_of_v<Component, T>) {
            return {Kind::Component, &T::StaticType};
        } else {
            return {Kind::AnyObject, nullptr};
        }
    }
};

}  // namespace grim
