// The backend that draws nothing: headless runs without screenshots and unit tests use it, and the
// game cannot tell it from a real one (cameras, renderers and their conversions work the same).
#pragma once

#include "engine/render/RenderBackend.h"

namespace grim {

class NullRenderBackend : public RenderBackend {
public:
    void Render(Scene&) override {}
};

}  // namespace grim
