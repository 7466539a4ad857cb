// A widget that can be hit-tested with a tap's camera ray. The tutorial's highlight popup asks the
// element it points at whether a tap reached it through this, whatever kind of widget it is.
#pragma once

#include "engine/core/Ray.h"

namespace grim {

class IRaycasteble {
public:
    virtual ~IRaycasteble() = default;
    virtual bool Raycast(const Ray& iRay) const = 0;
};

}  // namespace grim
