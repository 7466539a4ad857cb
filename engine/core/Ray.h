// A half-line in world space: cameras build them from screen and viewport points, physics casts them
// against colliders. The direction is normalized by whoever builds it.
#pragma once

#include <glm/glm.hpp>

namespace grim {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float iDistance) const { return origin + direction * iDistance; }
};

}  // namespace grim
