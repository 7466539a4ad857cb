// Scene-wide drawing settings: linear fog (colour, start and end distances from the camera) and the
// ambient light. Each engine keeps its own, so a new one starts without fog; the run camera owns the
// fog while the game runs and the GL backend reads them each frame.
#pragma once

#include "engine/core/Color.h"

namespace grim {

struct RenderSettings {
    bool fog = false;
    Color fogColor = Color::FromBytes(128, 128, 128);
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight = Color::FromBytes(51, 51, 51);

    // The running engine's settings; throws when no engine runs.
    static RenderSettings& Shared();
};

}  // namespace grim
