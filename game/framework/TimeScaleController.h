// Owns the engine's global time scale. Callers choose a type (running, stopped, easing towards
// either, or a manual value) and the controller applies it every frame; the root updates it in both
// game and popup mode.
#pragma once

namespace grim {

class TimeScaleController {
public:
    enum class TimeScaleType { Running = 0, AnimatingRunning = 1, AnimatingStopped = 2, Stopped = 3, ManualControl = 4 };

    static TimeScaleType timeScale();
    // A new type is stored and applied at once (one Update step); the same type again does nothing.
    static void SetTimeScale(TimeScaleType iType);
    static float manualControlTimeScale();
    static void SetManualControlTimeScale(float iScale);
    static void Update();

    struct State {
        TimeScaleType mTimeScale = TimeScaleType::Running;
        float manualControlTimeScale = 1.0f;
    };
};

}  // namespace grim
