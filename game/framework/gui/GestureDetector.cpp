/*
 * Keeps the start position and time of a press and classifies each touch by its phase; only the
 * release is measured against the start.
 */
#include "game/framework/gui/GestureDetector.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"

namespace grim {

float GestureDetector::Now() { return Engine::Exists() ? Engine::Current().time().realtimeSinceStartup() : 0.0f; }

float GestureDetector::pressDuration() const { return mTouchBegan ? Now() - mInitialTouchTime : 0.0f; }

GestureDetector::Event GestureDetector::Process(const Touch& iTouch, const Camera& iCamera) {
    switch (iTouch.phase) {
        case TouchPhase::Canceled:
            mTouchBegan = false;
            return Event::None;
        case TouchPhase::Began:
            // A second touch beginning during a press is dropped, so the start stays that of the
            // first.
            if (mTouchBegan) return Event::None;
            mInitialTouchPosition = glm::vec2(iCamera.ScreenToViewportPoint(glm::vec3(iTouch.position, 0.0f)));
            mInitialTouchTime = Now();
            mTouchBegan = true;
            return Event::Began;
        case TouchPhase::Ended: {
            // The platform's pointer, not the touch record: on touch devices it follows the finger.
            const InputSystem* input = InputSystem::Current();
            const glm::vec2 pointer = input ? input->snapshot().mousePosition() : iTouch.position;
            const glm::vec2 end = glm::vec2(iCamera.ScreenToViewportPoint(glm::vec3(pointer, 0.0f)));
            // With a tolerance of 0.075, a release 0.05 from the start is a click and one 0.1 away
            // is not. The press stays marked as begun, so held() can still be asked after the
            // release.
            return glm::distance(end, mInitialTouchPosition) <= mTolerance ? Event::Click : Event::Ended;
        }
        case TouchPhase::Moved: return Event::Drag;
        case TouchPhase::Stationary: return Event::Hold;
    }
    return Event::None;
}

}  // namespace grim
