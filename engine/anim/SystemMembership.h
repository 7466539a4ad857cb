// Remembers which animation system a component joined (by serial), so it leaves only that one; a
// copy (a cloned component) has joined none.
#pragma once

#include <cstdint>

#include "engine/anim/AnimationSystem.h"

namespace grim {

class SystemMembership {
public:
    SystemMembership() = default;
    SystemMembership(const SystemMembership&) {}
    SystemMembership& operator=(const SystemMembership&) {
        mSerial = 0;
        return *this;
    }

    template <typename T>
    void Join(StepList<T>& (AnimationSystem::*iList)(), T& ioItem) {
        AnimationSystem* system = AnimationSystem::Find();
        if (!system) return;
        (system->*iList)().Add(ioItem);
        mSerial = system->serial();
    }
    template <typename T>
    void Leave(StepList<T>& (AnimationSystem::*iList)(), T& ioItem) {
        AnimationSystem* system = AnimationSystem::Find();
        if (system && system->serial() == mSerial) (system->*iList)().Remove(ioItem);
        mSerial = 0;
    }

private:
    uint64_t mSerial = 0;
};

}  // namespace grim
