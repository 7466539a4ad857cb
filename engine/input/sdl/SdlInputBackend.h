// The desktop's input: the SDL window hands every event to OnEvent between frames, and Sample turns
// what arrived into the frame's keys, mouse and screen size. With touch mode (`--touch`) the mouse
// also plays the first finger of a touch screen. SDL's top-left window coordinates become pixels from
// the bottom left.
#pragma once

#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseButton.h"
#include "engine/input/PointerTouch.h"

union SDL_Event;

namespace grim {

class SdlInputBackend : public InputBackend {
public:
    SdlInputBackend(bool iTouchMode, int iScreenWidth, int iScreenHeight, float iDpi);

    void OnEvent(const SDL_Event& iEvent);
    // For the window to call when it learns the size or dpi another way; resizes arrive as events.
    void SetScreen(int iWidth, int iHeight, float iDpi);
    void Sample(InputSnapshot& ioSnapshot) override;

private:
    struct Change {
        bool isKey;
        KeyCode key;
        MouseButton button;
        bool down;
    };
    glm::vec2 ToScreen(int iX, int iY) const;

    bool mTouchMode;
    int mScreenWidth;
    int mScreenHeight;
    float mDpi;
    // Key and button changes since the last sample, in arrival order.
    std::vector<Change> mChanges;
    PointerTouch mPointer;
};

}  // namespace grim
