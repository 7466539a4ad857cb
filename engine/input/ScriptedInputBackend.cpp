/*
 * Steps through the script with a frame counter and an index that only moves forward. Keys go
 * straight to the snapshot, while touches pass through the pointer, which writes its result once
 * the frame's events are applied.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/input/InputSnapshot.h"

namespace grim {

ScriptedInputBackend::ScriptedInputBackend(InputScript iScript, bool iTouchMode)
    : mScript(std::move(iScript)), mTouchMode(iTouchMode) {}

void ScriptedInputBackend::SetScreen(int iWidth, int iHeight, float iDpi) {
    mScreenWidth = iWidth;
    mScreenHeight = iHeight;
    mDpi = iDpi;
}

void ScriptedInputBackend::Sample(InputSnapshot& ioSnapshot) {
    ++mFrame;
    const auto& events = mScript.events();
    // The index stays on the first event of a later frame, so frames without events skip the loop.
    for (; mNext < events.size() && events[mNext].frame <= mFrame; ++mNext) {
        const InputScript::Event& event = events[mNext];
        switch (event.type) {
            case InputScript::EventType::KeyDown: ioSnapshot.PressKey(event.key); break;
            case InputScript::EventType::KeyUp: ioSnapshot.ReleaseKey(event.key); break;
            case InputScript::EventType::TouchBegan: mPointer.Press(event.position); break;
            case InputScript::EventType::TouchMoved: mPointer.Move(event.position); break;
            case InputScript::EventType::TouchEnded: mPointer.Release(event.position); break;
            case InputScript::EventType::Tilt: mTilt = event.tilt; break;
            case InputScript::EventType::Back:
                // Both calls in one sample leave Escape pressed and released but not held.
                ioSnapshot.PressKey(KeyCode::Escape);
                ioSnapshot.ReleaseKey(KeyCode::Escape);
                break;
        }
    }
    mPointer.Sample(ioSnapshot, mTouchMode);
    // The tilt is written every frame and holds its last value until the next tilt event.
    ioSnapshot.SetAcceleration({mTilt, 0.0f, 0.0f});
    ioSnapshot.SetScreen(mScreenWidth, mScreenHeight, mDpi);
}

}  // namespace grim
