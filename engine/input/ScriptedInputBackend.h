// Replays an input file: each sample is the next frame (the first is frame 1) and applies that frame's
// events in file order. Touch events drive the mouse's left button and position and, in touch mode
// (`--touch`), the first finger; a held touch reads Stationary in frames without a move. With an empty
// script it is the input of a headless run that nobody plays.
#pragma once

#include <cstdint>

#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerTouch.h"

namespace grim {

class ScriptedInputBackend : public InputBackend {
public:
    // The screen is a phone held upright with an unknown dpi until SetScreen says otherwise.
    ScriptedInputBackend(InputScript iScript, bool iTouchMode);

    void SetScreen(int iWidth, int iHeight, float iDpi);
    void Sample(InputSnapshot& ioSnapshot) override;
    // The frame of the latest sample (0 before the first).
    int64_t frame() const { return mFrame; }

private:
    InputScript mScript;
    bool mTouchMode;
    size_t mNext = 0;
    int64_t mFrame = 0;
    PointerTouch mPointer;
    float mTilt = 0.0f;
    int mScreenWidth = 540;
    int mScreenHeight = 960;
    float mDpi = 0.0f;
};

}  // namespace grim
