// The input processor of touch devices: the first finger is the frame's touch, a swipe becomes at
// most one action per touch (measured in hundredths of an inch from where it began) and the tilt
// comes from the accelerometer.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/Touch.h"
#include "game/framework/InputProcessor.h"

namespace grim {

class InputSnapshot;

class InputProcessorTouch : public InputProcessor {
public:
    static constexpr float ZTabletSensitivity = 5.0f;

    // The swipe rule for one touch on a screen of iDpi dots per inch.
    InterpretedAction InterpAction(const Touch& iTouch, float iDpi);

    void Read(const InputSnapshot& iInput, Touch& outTouch, InterpretedAction& outAction, float& outTilt) override;

private:
    bool mTouchConsumed = true;
    glm::vec2 mTouchInitialPosition{0.0f};
    // Handed on while no finger is down.
    const Touch mEmptyTouch{0, {0.0f, 0.0f}, TouchPhase::Canceled};
};

}  // namespace grim
