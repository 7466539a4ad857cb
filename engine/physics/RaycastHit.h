// What a ray test found: where the ray met the collider, how far along the ray, and the surface
// normal there.
#pragma once

#include <glm/glm.hpp>

namespace grim {

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace grim
