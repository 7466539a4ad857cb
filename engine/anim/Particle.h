// One live particle of a particle system, as the renderer draws it: a camera-facing quad of `size`
// metres tinted `color`, at `position` in the system's simulation space (ParticleSystem::WorldPosition).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace grim {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    Color color = Color::White;
    float startSize = 1.0f;
    Color startColor = Color::White;
    // Seconds lived and to live.
    float age = 0.0f;
    float lifetime = 1.0f;
};

}  // namespace grim
