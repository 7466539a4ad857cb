// One finger on the screen in one frame: its id, its position in pixels from the bottom left of the
// screen (y upwards) and its phase. Copied by value; the game hands it on as the frame's touch.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/TouchPhase.h"

namespace grim {

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace grim
