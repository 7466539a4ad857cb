// Where the GUI sits in the scene: the one layer every GUI object lies on (GUI cameras draw only it,
// and its colliders never take part in body contacts), and the turn that makes a quad modelled in
// its local x-z plane face a GUI camera looking along +z.
#pragma once

#include <glm/glm.hpp>

namespace grim {

struct GuiSpace {
    static constexpr int Layer = 5;
    // World Euler angles, in degrees.
    static constexpr glm::vec3 FacingCamera{90.0f, 180.0f, 0.0f};
};

}  // namespace grim
