// How a particle system emits and moves its particles; templates fill it from the system's fields
// and code adjusts it through ParticleSystem::settings. Ranges are (minimum, maximum), drawn
// uniformly per particle.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/Color.h"

namespace grim {

struct ParticleSettings {
    enum class Shape {
        // From the centre in every direction, starting within the radius.
        Sphere = 0,
        // Along local +z, spread up to `angle` degrees, starting within the radius on the local x-y disc.
        Cone = 1,
    };
    enum class Space {
        // Particles move with the system's object.
        Local = 0,
        // Particles stay where they were emitted when the object moves.
        World = 1,
    };

    // Seconds of one emission cycle.
    float duration = 1.0f;
    bool looping = false;
    // Starts when its object becomes active.
    bool playOnAwake = true;
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{0.1f, 0.1f};
    Color startColor = Color::White;
    // Times the gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    // Particles per second while emitting.
    float rateOverTime = 0.0f;
    // (time in the cycle, minimum count, maximum count).
    std::vector<glm::vec3> bursts;
    Shape shape = Shape::Sphere;
    float radius = 0.0f;
    float angle = 25.0f;
    Space simulationSpace = Space::Local;
    int maxParticles = 1000;
    // Over the particle's life (0..1): a size factor and an alpha factor (no keys: 1), and a colour
    // the start colour is blended towards.
    AnimationCurve sizeOverLifetime;
    AnimationCurve alphaOverLifetime;
    Color colorOverLifetime = Color::White;
};

}  // namespace grim
