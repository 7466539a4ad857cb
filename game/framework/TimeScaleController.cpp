/*
 * Drives the engine's global time scale from one stored type. SetTimeScale stores a new type and
 * runs one Update at once; later Update calls repeat the step from the scale the engine holds, so
 * the progress of an ease lives in the engine and not in State. The two easing types turn
 * themselves into Stopped or Running on arrival.
 */
#include "game/framework/TimeScaleController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/framework/GameContext.h"

namespace grim {

namespace {
TimeScaleController::State& Self() { return GameContext::State<TimeScaleController::State>(); }
}  // namespace

TimeScaleController::TimeScaleType TimeScaleController::timeScale() { return Self().mTimeScale; }

void TimeScaleController::SetTimeScale(TimeScaleType iType) {
    State& self = Self();
    if (self.mTimeScale == iType) return;
    self.mTimeScale = iType;
    Update();
}

float TimeScaleController::manualControlTimeScale() { return Self().manualControlTimeScale; }

// Only stored here; the engine gets it at the next Update under ManualControl.
void TimeScaleController::SetManualControlTimeScale(float iScale) { Self().manualControlTimeScale = iScale; }

void TimeScaleController::Update() {
    State& self = Self();
    Time& time = Engine::Current().time();
    // Unscaled time keeps an ease moving while the scale is near zero. A 0.02 s frame gives 0.08,
    // so a stop from 1.0 goes to 0.92; from 0.25 s on, one step covers the whole gap.
    const float factor = std::clamp(4.0f * time.unscaledDeltaTime(), 0.0f, 1.0f);
    const float current = time.timeScale();
    switch (self.mTimeScale) {
        case TimeScaleType::Running:
            time.SetTimeScale(1.0f);
            break;
        case TimeScaleType::Stopped:
            time.SetTimeScale(0.0f);
            break;
        case TimeScaleType::AnimatingStopped: {
            const float scale = current + (0.0f - current) * factor;
            // Each step takes a share of what is left, so zero is approached slowly; the threshold
            // ends the ease.
            if (scale < 0.03f) {
                self.mTimeScale = TimeScaleType::Stopped;
                time.SetTimeScale(0.0f);
            } else {
                time.SetTimeScale(scale);
            }
            break;
        }
        case TimeScaleType::AnimatingRunning: {
            const float scale = current + (1.0f - current) * factor;
            if (scale > 0.997f) {
                self.mTimeScale = TimeScaleType::Running;
                time.SetTimeScale(1.0f);
            } else {
                time.SetTimeScale(scale);
            }
            break;
        }
        case TimeScaleType::ManualControl:
            time.SetTimeScale(self.manualControlTimeScale);
            break;
    }
}

}  // namespace grim
