// The input processor of the desktop: the mouse stands in for the finger, keys for swipes (W, S, Q,
// E), the monster transform (R), a debug crash (T) and tilt (A, D). Mouse drags are not swipes.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/Touch.h"
#include "game/framework/InputProcessor.h"

namespace grim {

class InputSnapshot;

class InputProcessorKeyboard : public InputProcessor {
public:

    void Read(const InputSnapshot& iInput, Touch& outTouch, InterpretedAction& outAction, float& outTilt) override;

private:
    bool mInputClickDown = false;
    glm::vec2 mTouchInitialPosition{0.0f};
    glm::vec2 mLastTouchPosition{0.0f};
};

}  // namespace grim
