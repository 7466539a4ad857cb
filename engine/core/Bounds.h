// An axis-aligned box (centre and extents): the bounds of meshes, text meshes and renderers, and the
// box a collider fits to a mesh. Empty-sized boxes are valid (a point).
#pragma once

#include <glm/glm.hpp>

namespace grim {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& iCenter, const glm::vec3& iSize) : center(iCenter), extents(iSize * 0.5f) {}

    static Bounds FromMinMax(const glm::vec3& iMin, const glm::vec3& iMax) {
        return Bounds((iMin + iMax) * 0.5f, iMax - iMin);
    }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void Encapsulate(const glm::vec3& iPoint) { *this = FromMinMax(glm::min(min(), iPoint), glm::max(max(), iPoint)); }
    void Encapsulate(const Bounds& iOther) {
        *this = FromMinMax(glm::min(min(), iOther.min()), glm::max(max(), iOther.max()));
    }
    // Faces count as inside.
    bool Contains(const glm::vec3& iPoint) const {
        return glm::all(glm::greaterThanEqual(iPoint, min())) && glm::all(glm::lessThanEqual(iPoint, max()));
    }
    bool Intersects(const Bounds& iOther) const {
        return glm::all(glm::lessThanEqual(min(), iOther.max())) && glm::all(glm::lessThanEqual(iOther.min(), max()));
    }

    bool operator==(const Bounds&) const = default;
};

}  // namespace grim
