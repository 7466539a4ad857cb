// The one place where our left-handed camera space (x right, y up, +z forward, the camera's own
// axes) meets OpenGL's clip space. The camera's CPU conversions and the GL backend both take their
// projection from here, so what the game computes headless is what the screen shows.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class CameraProjection {
public:
    // Depth runs from the near plane (clip z = -1) to the far plane (+1); GL's normalized device
    // space is itself left handed, so no axis is mirrored. Degenerate arguments (zero aspect,
    // equal planes, a field of view outside 0..180) are pulled into range instead of dividing by zero.
    static glm::mat4 Perspective(float iFieldOfViewDegrees, float iAspect, float iNear, float iFar);
    // iSize is half the view's height in world units; the near plane may be negative (GUI cameras).
    static glm::mat4 Orthographic(float iSize, float iAspect, float iNear, float iFar);
};

}  // namespace grim
