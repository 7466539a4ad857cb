// Holds a scene object for a plain game class and destroys it with the holder, so objects a class
// created never outlive it. Move-only.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace grim {

class OwnedSceneObject {
public:
    OwnedSceneObject() = default;
    explicit OwnedSceneObject(Ref<SceneObject> iObject) : mObject(std::move(iObject)) {}
    ~OwnedSceneObject() { Reset(); }
    OwnedSceneObject(OwnedSceneObject&& iOther) noexcept : mObject(std::move(iOther.mObject)) { iOther.mObject.Reset(); }
    OwnedSceneObject& operator=(OwnedSceneObject&& iOther) noexcept {
        if (this != &iOther) {
            Reset();
            mObject = std::move(iOther.mObject);
            iOther.mObject.Reset();
        }
        return *this;
    }
    OwnedSceneObject(const OwnedSceneObject&) = delete;
    OwnedSceneObject& operator=(const OwnedSceneObject&) = delete;

    // Destroys the held object now (if it still lives).
    void Reset() {
        if (SceneObject* object = mObject.get()) object->Destroy();
        mObject.Reset();
    }
    const Ref<SceneObject>& get() const { return mObject; }
    SceneObject* operator->() const { return mObject.operator->(); }
    explicit operator bool() const { return static_cast<bool>(mObject); }

private:
    Ref<SceneObject> mObject;
};

}  // namespace grim
