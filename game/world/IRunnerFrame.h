// What the road builder reads of the runner: where its avatar stands and its local frame, whose x
// axis points forward along the run. The runner provides it; tests move a point through it.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class IRunnerFrame {
public:
    virtual ~IRunnerFrame() = default;
    // The avatar's world position.
    virtual glm::vec3 avatarPosition() const = 0;
    // A world point in the runner's local frame (x forward along the run).
    virtual glm::vec3 InverseTransformPoint(const glm::vec3& iWorldPoint) const = 0;
};

}  // namespace grim
