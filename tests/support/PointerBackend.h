// A platform whose pointer sits where the test puts it, for screens that measure a release at the
// pointer rather than at the touch.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/InputBackend.h"
#include "engine/input/InputSnapshot.h"

namespace grim::test {

class PointerBackend : public InputBackend {
public:
    explicit PointerBackend(glm::vec2 iPointer) : mPointer(iPointer) {}
    void Sample(InputSnapshot& ioSnapshot) override { ioSnapshot.SetMousePosition(mPointer); }
    // Read at the next sample.
    void Move(glm::vec2 iPointer) { mPointer = iPointer; }

private:
    glm::vec2 mPointer;
};

}  // namespace grim::test
