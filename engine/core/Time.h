// The engine's clocks, advanced once per frame by the engine. Game code reads time only here
// (and the wall clock for the device's UTC date), so headless runs follow the stepped deltas.
#pragma once

#include <cstdint>

namespace grim {

class Time {
public:
    // The scaled delta never exceeds this, so a stall does not throw the runner far.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Called by the engine at the start of each frame with the frame's real (unscaled) delta.
    void Advance(float iUnscaledDelta);
    void OnSceneLoaded() { mTimeSinceLevelLoad = 0.0f; }

    float deltaTime() const { return mDeltaTime; }
    float unscaledDeltaTime() const { return mUnscaledDeltaTime; }
    float timeScale() const { return mTimeScale; }
    void SetTimeScale(float iScale) { mTimeScale = iScale < 0.0f ? 0.0f : iScale; }
    float time() const { return mTime; }
    float unscaledTime() const { return mUnscaledTime; }
    float realtimeSinceStartup() const { return mRealtimeSinceStartup; }
    float timeSinceLevelLoad() const { return mTimeSinceLevelLoad; }
    // One physics step per frame, so the latest fixed step's unscaled time is the frame's.
    float fixedUnscaledTime() const { return mUnscaledTime; }
    int64_t frameCount() const { return mFrameCount; }

private:
    float mDeltaTime = 0.0f;
    float mUnscaledDeltaTime = 0.0f;
    float mTimeScale = 1.0f;
    float mTime = 0.0f;
    float mUnscaledTime = 0.0f;
    float mRealtimeSinceStartup = 0.0f;
    float mTimeSinceLevelLoad = 0.0f;
    int64_t mFrameCount = 0;
};

}  // namespace grim
