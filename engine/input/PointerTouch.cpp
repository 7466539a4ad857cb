/*
 * Gathers pointer calls into flags between samples, then boils them down to one touch phase and
 * the left button's transitions. Position and the down state outlast a sample; the pressed,
 * released and moved flags do not.
 */
#include "engine/input/PointerTouch.h"

#include <optional>

#include "engine/input/InputSnapshot.h"

namespace grim {

void PointerTouch::Press(const glm::vec2& iPosition) {
    mPosition = iPosition;
    if (mDown) return;
    mDown = true;
    mPressed = true;
}

void PointerTouch::Move(const glm::vec2& iPosition) {
    // Motion with the button up only updates the position, so hovering produces no touch.
    if (mDown) mMoved = true;
    mPosition = iPosition;
}

void PointerTouch::Release(const glm::vec2& iPosition) {
    mPosition = iPosition;
    if (!mDown) return;
    mDown = false;
    mReleased = true;
}

void PointerTouch::Sample(InputSnapshot& ioSnapshot, bool iAsFinger) {
    ioSnapshot.SetMousePosition(mPosition);
    // The snapshot's button ends as the pointer is now, whichever came first within the frame.
    if (mDown) {
        if (mReleased) ioSnapshot.ReleaseMouseButton(MouseButton::Left);
        if (mPressed) ioSnapshot.PressMouseButton(MouseButton::Left);
    } else {
        if (mPressed) ioSnapshot.PressMouseButton(MouseButton::Left);
        if (mReleased) ioSnapshot.ReleaseMouseButton(MouseButton::Left);
    }

    std::optional<TouchPhase> phase;
    if (mEndDue) {
        phase = TouchPhase::Ended;
        mEndDue = false;
    }
    if (mPressed) {
        phase = TouchPhase::Began;
        // One sample can report one phase. If the pointer is already up again, the end is put off:
        // frame 5 reads Began and frame 6 Ended.
        mEndDue = !mDown;
    } else if (!phase) {
        if (mReleased) {
            phase = TouchPhase::Ended;
        } else if (mDown) {
            phase = mMoved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
    }
    if (phase && iAsFinger) ioSnapshot.AddTouch(Touch{0, mPosition, *phase});
    mPressed = false;
    mReleased = false;
    mMoved = false;
}

}  // namespace grim
