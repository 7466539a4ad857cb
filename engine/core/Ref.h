// The one handle type for scene objects and components. It tests false once its target is
// destroyed; dereferencing a dead or empty handle throws DeadRefError (which the engine's hook
// guard logs) instead of touching freed memory.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/core/DeadRefError.h"
#include "engine/core/RefBase.h"

namespace grim {

template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* iTarget) : RefBase(iTarget) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& iOther) : RefBase(iOther) {}

    explicit operator bool() const { return IsAlive(); }
    T* get() const { return IsAlive() ? static_cast<T*>(mObject) : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // The life token tells a handle to a freed object from one to a new object at the same address.
    friend bool operator==(const Ref& iA, const Ref& iB) { return iA.mObject == iB.mObject && iA.mLife == iB.mLife; }
    friend bool operator==(const Ref& iA, std::nullptr_t) { return !iA.IsAlive(); }

private:
    T& Checked() const {
        if (!IsAlive()) throw DeadRefError(mObject ? "destroyed target" : std::string("empty handle to ") + typeid(T).name());
        return *static_cast<T*>(mObject);
    }
};

}  // namespace grim
