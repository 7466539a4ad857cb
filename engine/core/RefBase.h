// The untyped part of a handle: the target and its life token. Cloning retargets handles through
// this interface without knowing their types.
#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace grim {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* iObject) { Retarget(iObject); }

    bool IsAlive() const { return mObject && mLife && mLife->alive; }
    // The target while it lives, else null.
    Object* target() const { return IsAlive() ? mObject : nullptr; }
    // The target even when dead (identity only; never dereference a dead one).
    Object* rawTarget() const { return mObject; }
    void Retarget(Object* iObject) {
        mObject = iObject;
        mLife = iObject ? iObject->lifeToken() : nullptr;
    }
    void Reset() { Retarget(nullptr); }

protected:
    Object* mObject = nullptr;
    std::shared_ptr<LifeToken> mLife;
};

}  // namespace grim
