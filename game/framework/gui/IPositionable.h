// A widget that can be moved in world space. The tutorial's highlight popup moves the element it
// points at through this, whatever kind of widget it is.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class IPositionable {
public:
    virtual ~IPositionable() = default;
    // World space.
    virtual glm::vec3 position() const = 0;
    virtual void SetPosition(const glm::vec3& iPosition) = 0;
};

}  // namespace grim
