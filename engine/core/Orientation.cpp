#include "engine/core/Orientation.h"

#include <cmath>

namespace grim {

namespace {
float Wrap360(float iDegrees) {
    if (iDegrees >= 0.0f && iDegrees < 360.0f) return iDegrees;
    float value = std::fmod(iDegrees, 360.0f);
    if (value < 0.0f) value += 360.0f;
    // Rounding can land exactly on 360 after the addition.
    return value >= 360.0f ? 0.0f : value;
}
}  // namespace

glm::quat Orientation::AngleAxis(float iDegrees, const glm::vec3& iAxis) {
    return glm::angleAxis(glm::radians(iDegrees), glm::normalize(iAxis));
}

glm::quat Orientation::FromEuler(const glm::vec3& iDegrees) {
    // y · x · z multiplied out on the half angles: animated bones set their angles every frame.
    const glm::vec3 half = glm::radians(iDegrees) * 0.5f;
    const float sx = std::sin(half.x), cx = std::cos(half.x);
    const float sy = std::sin(half.y), cy = std::cos(half.y);
    const float sz = std::sin(half.z), cz = std::cos(half.z);
    return glm::quat(cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
                     cx * cy * sz - sx * sy * cz);
}

glm::vec3 Orientation::ToEuler(const glm::quat& iRotation) {
    // R = Ry · Rx · Rz; m[c][r] is glm's column-major element (row r, column c).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(iRotation));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about one axis; all of it goes to yaw.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Orientation::LookRotation(const glm::vec3& iForward, const glm::vec3& iUp) {
    if (glm::dot(iForward, iForward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 forward = glm::normalize(iForward);
    glm::vec3 right = glm::cross(iUp, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Up and forward are parallel: any right angle to forward serves.
        right = glm::cross(std::abs(forward.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), forward);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, up, forward));
}

glm::vec3 Orientation::HeadingDirection(float iDegrees) {
    const float radians = glm::radians(iDegrees);
    return {std::cos(radians), 0.0f, -std::sin(radians)};
}

}  // namespace grim
