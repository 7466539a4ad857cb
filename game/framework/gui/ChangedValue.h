// The display cache of a widget: remembers the value last shown and says whether a new one
// differs, so a text or a material is written only on a change. It starts unset, so the first
// write always applies. Widgets and screens keep one per shown value.
#pragma once

#include <optional>
#include <utility>

namespace grim {

template <typename T>
class ChangedValue {
public:
    // True when iValue differs from the stored one (always the first time); it is then stored.
    bool Set(const T& iValue) {
        if (mValue && *mValue == iValue) return false;
        mValue = iValue;
        return true;
    }
    bool hasValue() const { return mValue.has_value(); }
    // The stored value; only valid once set.
    const T& value() const { return *mValue; }
    // Forgets the value, so the next write applies again (a widget whose object was rebuilt).
    void Reset() { mValue.reset(); }

private:
    std::optional<T> mValue;
};

}  // namespace grim
