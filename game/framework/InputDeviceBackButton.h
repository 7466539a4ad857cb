// The device back key (Escape on the desktop), sampled by the root script at the start of every
// frame: true only in the frame it was released, until whoever acts on it consumes the press.
#pragma once

namespace grim {

class InputDeviceBackButton {
public:
    static void Update();
    static bool isPressed();
    static void ConsumePress();

    struct State {
        bool mButtonPressed = false;
    };
};

}  // namespace grim
