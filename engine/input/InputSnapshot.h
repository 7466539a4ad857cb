// What the player did in one frame, as the input backend sampled it at the frame's start: touches,
// the accelerometer, keys and mouse buttons held, pressed this frame and released this frame, the
// mouse position, and the screen's size and dots per inch. Game code reads only this; backends write
// it through the second group of operations.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/MouseButton.h"
#include "engine/input/Touch.h"

namespace grim {

class InputSnapshot {
public:
    // What a screen that reports 0 or nothing counts as.
    static constexpr float DefaultDpi = 160.0f;

    const std::vector<Touch>& touches() const { return mTouches; }
    int touchCount() const { return static_cast<int>(mTouches.size()); }
    // Throws ArgumentOutOfRangeError outside 0..touchCount() - 1.
    const Touch& GetTouch(int iIndex) const;
    const glm::vec3& acceleration() const { return mAcceleration; }

    bool GetKey(KeyCode iKey) const { return Key(iKey).held; }
    bool GetKeyDown(KeyCode iKey) const { return Key(iKey).pressed; }
    bool GetKeyUp(KeyCode iKey) const { return Key(iKey).released; }
    bool GetMouseButton(MouseButton iButton) const { return Button(iButton).held; }
    bool GetMouseButtonDown(MouseButton iButton) const { return Button(iButton).pressed; }
    bool GetMouseButtonUp(MouseButton iButton) const { return Button(iButton).released; }
    // Pixels from the bottom left.
    const glm::vec2& mousePosition() const { return mMousePosition; }

    int screenWidth() const { return mScreenWidth; }
    int screenHeight() const { return mScreenHeight; }
    float dpi() const { return mDpi; }

    // Backends: a new frame keeps what is held and clears this frame's presses, releases and touches.
    void BeginFrame();
    // A press of what is held already, or a release of what is not, changes nothing.
    void PressKey(KeyCode iKey);
    void ReleaseKey(KeyCode iKey);
    void PressMouseButton(MouseButton iButton);
    void ReleaseMouseButton(MouseButton iButton);
    void SetMousePosition(const glm::vec2& iPosition) { mMousePosition = iPosition; }
    void AddTouch(const Touch& iTouch) { mTouches.push_back(iTouch); }
    void SetAcceleration(const glm::vec3& iAcceleration) { mAcceleration = iAcceleration; }
    // A dpi of 0, below 0 or not finite is unknown and reads as DefaultDpi.
    void SetScreen(int iWidth, int iHeight, float iDpi);

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    static void Press(ButtonState& ioState);
    static void Release(ButtonState& ioState);
    const ButtonState& Key(KeyCode iKey) const;
    ButtonState& Key(KeyCode iKey);
    const ButtonState& Button(MouseButton iButton) const;
    ButtonState& Button(MouseButton iButton);

    std::vector<Touch> mTouches;
    glm::vec3 mAcceleration{0.0f};
    std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> mKeys{};
    std::array<ButtonState, static_cast<size_t>(MouseButton::Count)> mMouseButtons{};
    glm::vec2 mMousePosition{0.0f};
    int mScreenWidth = 0;
    int mScreenHeight = 0;
    float mDpi = DefaultDpi;
};

}  // namespace grim
