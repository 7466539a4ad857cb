// A widget that can be enlarged: the tutorial's highlight popup scales the element it points at
// through this, whatever kind of widget it is.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class IScalable {
public:
    virtual ~IScalable() = default;
    // The widget root's local scale.
    virtual glm::vec3 scale() const = 0;
    virtual void SetScale(const glm::vec3& iScale) = 0;
};

}  // namespace grim
