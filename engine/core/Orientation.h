// Our rotation conventions as explicit functions, in one place: left handed, y up, degrees, Euler
// angles applied z first, then x, then y (yaw last); heading θ turns +x into (cos θ, 0, −sin θ).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace grim {

class Orientation {
public:
    static glm::quat FromEuler(const glm::vec3& iDegrees);
    // Angles in [0, 360).
    static glm::vec3 ToEuler(const glm::quat& iRotation);
    static glm::quat AngleAxis(float iDegrees, const glm::vec3& iAxis);
    // The rotation whose +z is iForward and whose +y leans to iUp.
    static glm::quat LookRotation(const glm::vec3& iForward, const glm::vec3& iUp = {0, 1, 0});
    // The direction of travel for a heading in degrees about y.
    static glm::vec3 HeadingDirection(float iDegrees);
};

}  // namespace grim
