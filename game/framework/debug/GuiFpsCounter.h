// A debug frame-time counter across the top of the screen, smoothed over frames; meant for the
// object "Debug Gui FPS", which nothing gives it yet.
#pragma once

#include "engine/gui/DebugPanel.h"

namespace grim {

class GuiFpsCounter : public ComponentOf<GuiFpsCounter, DebugPanel> {
public:
    void Update() override;
    void OnGui(DebugGui& ioGui) override;

    // The smoothed frame time in seconds.
    float deltaTime = 0.0f;
};

}  // namespace grim
