// A capsule collider's shape in world space: the two ends of its axis and its radius. A capsule
// shorter than its diameter is a sphere (both ends at the centre).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace grim {

struct CapsuleShape {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;

    Bounds WorldBounds() const {
        return Bounds::FromMinMax(glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius));
    }
};

}  // namespace grim
