/*
 * Keeps held, pressed and released flags for each key and mouse button, and changes them only on a
 * real transition. BeginFrame has to run before a frame's changes are written, since pressed and
 * released otherwise pile up from earlier frames. Held flags, mouse position, acceleration and
 * screen values carry over until something writes them again.
 */
#include "engine/input/InputSnapshot.h"

#include <cmath>
#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

const Touch& InputSnapshot::GetTouch(int iIndex) const {
    if (iIndex < 0 || iIndex >= touchCount()) throw ArgumentOutOfRangeError("iIndex", std::to_string(iIndex));
    return mTouches[static_cast<size_t>(iIndex)];
}

void InputSnapshot::BeginFrame() {
    mTouches.clear();
    for (ButtonState& key : mKeys) key.pressed = key.released = false;
    for (ButtonState& button : mMouseButtons) button.pressed = button.released = false;
}

// Leaves released alone, so a button let go and pressed again within one frame reads held, pressed
// and released together.
void InputSnapshot::Press(ButtonState& ioState) {
    if (ioState.held) return;
    ioState.held = true;
    ioState.pressed = true;
}

void InputSnapshot::Release(ButtonState& ioState) {
    if (!ioState.held) return;
    ioState.held = false;
    ioState.released = true;
}

void InputSnapshot::PressKey(KeyCode iKey) { Press(Key(iKey)); }
void InputSnapshot::ReleaseKey(KeyCode iKey) { Release(Key(iKey)); }
void InputSnapshot::PressMouseButton(MouseButton iButton) { Press(Button(iButton)); }
void InputSnapshot::ReleaseMouseButton(MouseButton iButton) { Release(Button(iButton)); }

void InputSnapshot::SetScreen(int iWidth, int iHeight, float iDpi) {
    mScreenWidth = iWidth;
    mScreenHeight = iHeight;
    mDpi = std::isfinite(iDpi) && iDpi > 0.0f ? iDpi : DefaultDpi;
}

const InputSnapshot::ButtonState& InputSnapshot::Key(KeyCode iKey) const {
    // The unsigned cast turns a negative value into a huge one, so a single comparison rejects
    // both ends, Count included.
    const auto index = static_cast<size_t>(iKey);
    if (index >= mKeys.size()) throw ArgumentOutOfRangeError("iKey", std::to_string(index));
    return mKeys[index];
}

InputSnapshot::ButtonState& InputSnapshot::Key(KeyCode iKey) {
    // Shares the const overload's range check; casting const away is sound because this object is
    // not const here.
    return const_cast<ButtonState&>(static_cast<const InputSnapshot*>(this)->Key(iKey));
}

const InputSnapshot::ButtonState& InputSnapshot::Button(MouseButton iButton) const {
    const auto index = static_cast<size_t>(iButton);
    if (index >= mMouseButtons.size()) throw ArgumentOutOfRangeError("iButton", std::to_string(index));
    return mMouseButtons[index];
}

InputSnapshot::ButtonState& InputSnapshot::Button(MouseButton iButton) {
    return const_cast<ButtonState&>(static_cast<const InputSnapshot*>(this)->Button(iButton));
}

}  // namespace grim
