/*
 * Classifies a touch by its phase, keeping the start position between calls in viewport units, so
 * the tolerance does not depend on the screen's resolution.
 */
#include "game/framework/gui/TapDetector.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"

namespace grim {

TapDetector::Event TapDetector::Process(const Touch& iTouch, const Camera& iCamera) {
    switch (iTouch.phase) {
        case TouchPhase::Canceled:
            mTouchBegan = false;
            return Event::None;
        case TouchPhase::Began:
            // A repeated Began without a cancel in between is ignored, and the first start
            // position stays the reference.
            if (mTouchBegan) return Event::None;
            mInitialTouchPosition = glm::vec2(iCamera.ScreenToViewportPoint(glm::vec3(iTouch.position, 0.0f)));
            mTouchBegan = true;
            return Event::Began;
        case TouchPhase::Ended: {
            const InputSystem* input = InputSystem::Current();
            const glm::vec2 pointer = input ? input->snapshot().mousePosition() : iTouch.position;
            const glm::vec2 end = glm::vec2(iCamera.ScreenToViewportPoint(glm::vec3(pointer, 0.0f)));
            // With a tolerance of 0.02, a move from (0.50, 0.50) to (0.51, 0.51) is about 0.014
            // long and a tap; ending at (0.53, 0.50) is a release.
            return glm::distance(end, mInitialTouchPosition) <= mTolerance ? Event::Tap : Event::Released;
        }
        case TouchPhase::Moved: return Event::Drag;
        default: return Event::None;
    }
}

}  // namespace grim
