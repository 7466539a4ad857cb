// A component class's cheap run-time type: one constant per class, linked to its base class's, so an
// is-a test is a few pointer compares instead of a dynamic_cast (which compares type names with this
// toolchain). Mix-in interfaces a class declares are found through the same constants. It also says
// which frame hooks the class overrides, so the scene lists only the components that need a pass.
#pragma once

#include <cstddef>

namespace grim {

class Component;

// The base of a mix-in interface (a collision listener, a bounds provider): a component class that
// implements one names it among ComponentOf's arguments, which is how As finds it; the base lets
// ComponentOf refuse a class that inherits one without naming any.
struct MixIn {};

// The address of one of these names a mix-in interface.
template <typename I>
inline constexpr char InterfaceId = 0;

struct ComponentInterface {
    const void* id;
    // From the component to the interface it implements.
    void* (*cast)(Component&);
};

struct ComponentType {
    // Null for Component itself.
    const ComponentType* base;
    const ComponentInterface* interfaces;
    size_t interfaceCount;
    bool overridesStart;
    bool overridesUpdate;

    constexpr bool IsA(const ComponentType& iType) const {
        for (const ComponentType* type = this; type; type = type->base) {
            if (type == &iType) return true;
        }
        return false;
    }
    // The interface iId on iComponent (whose type is this one), or null.
    void* FindInterface(const void* iId, Component& iComponent) const {
        for (const ComponentType* type = this; type; type = type->base) {
            for (size_t i = 0; i < type->interfaceCount; ++i) {
                if (type->interfaces[i].id == iId) return type->interfaces[i].cast(iComponent);
            }
        }
        return nullptr;
    }
};

}  // namespace grim
