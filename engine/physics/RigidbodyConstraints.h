// Which world axes a body's physics leaves alone: frozen position axes are never moved by velocity
// or impulses, frozen rotation axes never turned. Flags combine with |; None clears them all.
#pragma once

namespace grim {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints iA, RigidbodyConstraints iB) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(iA) | static_cast<int>(iB));
}

// True when every flag of iFlags is set in iSet.
constexpr bool HasConstraints(RigidbodyConstraints iSet, RigidbodyConstraints iFlags) {
    return (static_cast<int>(iSet) & static_cast<int>(iFlags)) == static_cast<int>(iFlags);
}

}  // namespace grim
