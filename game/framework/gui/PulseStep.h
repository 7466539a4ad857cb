// The step of a widget's one-shot pulse: its time runs for a fixed duration and gives the phase to
// show, then the pulse ends at phase 0. The menu's attention badge and best-score badge step their
// pulses with it from their updates.
#pragma once

#include <optional>

namespace grim {

class PulseStep {
public:
    // Advances a running pulse by iDeltaTime: the phase to show, time over iDuration while it runs and
    // 0 in the frame it ends (ioActive then false); nothing while no pulse runs.
    static std::optional<float> Advance(bool& ioActive, float& ioTime, float iDeltaTime, float iDuration) {
        if (!ioActive) return std::nullopt;
        ioTime += iDeltaTime;
        if (ioTime < iDuration) return ioTime / iDuration;
        ioActive = false;
        return 0.0f;
    }
};

}  // namespace grim
