// One point where a body's collider touches another: on the other collider's surface, with the
// normal pointing out of the other collider towards the body.
#pragma once

#include <glm/glm.hpp>

namespace grim {

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

}  // namespace grim
